// cUtilities: files of the writable folder.
#include "core/Utilities.h"
#include "engine/io/Files.h"

std::string cUtilities::GetWritablePath(std::string_view name)
{
    // Nothing is put between the two parts, so writablePath() has to end in a separator.
    return engine::files::writablePath() + std::string(name);
}

void cUtilities::createFile(const std::string& path)
{
    engine::files::write(path, "");
}

void cUtilities::deleteWritableFile(std::string_view name)
{
    // The -1 that deleteFile gives on failure is dropped here.
    deleteFile(GetWritablePath(name));
}

int cUtilities::deleteFile(const std::string& path)
{
    return engine::files::remove(path) ? 0 : -1;
}
