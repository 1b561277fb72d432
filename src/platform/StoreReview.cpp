/*
 * Opens the store through the host's activity for either call.
 */
#include "platform/StoreReview.h"

#include "host/Services.h"

void cStoreReview::DisplayStoreReview()
{
    host::activity().gotoStore();
}

void cStoreReview::DirectToStoreReview()
{
    DisplayStoreReview();
}
