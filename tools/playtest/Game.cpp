/*
 * Links the scripts to the running game: it starts the game, turns a town cell into a screen
 * point, and reads or replaces save files by name under the writable path. A missing town, a save
 * that does not open or a failed write becomes a Failure.
 */
#include "playtest/Game.h"

#include "city/BuildTerrain.h"
#include "core/FileIO.h"
#include "engine/io/Files.h"
#include "game/GameApplication.h"
#include "game/GameManager.h"
#include "playtest/Driver.h"
#include "playtest/Failure.h"

namespace playtest {

void launchGame(Driver& driver)
{
    driver.launch(createApplication());
}

void requireTown()
{
    if (!cGameManager::getInstance()->getTerrain())
        throw Failure("no town is shown");
}

engine::Vec2 cellPosition(int x, int y)
{
    requireTown();
    return cGameManager::getInstance()->getTerrain()->getWorldPosition(TileCell(x, y));
}

std::string readSave(const std::string& name)
{
    cTRVFileIO file;
    file.OpenFileRead(engine::files::writablePath() + name);
    if (!file.IsOpen())
        throw Failure("there is no save {}", name);
    return file.GetData();
}

void writeSave(const std::string& name, const std::string& text)
{
    const std::string path = engine::files::writablePath() + name;
    cTRVFileIO file;
    file.OpenFileOverwrite(path);
    file.WriteData(text.data(), text.size());
    // CloseFile tells whether text with content was written. Empty text is written again through
    // files::write, whose result counts instead.
    if (!(text.empty() ? engine::files::write(path, "") : file.CloseFile()))
        throw Failure("cannot write {}", path);
}

} // namespace playtest
