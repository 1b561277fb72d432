// The game's local notifications: reminders to come back, and the moments at which something in town will be ready.
#pragma once

class cNotificationSystem;

void registerNotificationSources(cNotificationSystem& system);
