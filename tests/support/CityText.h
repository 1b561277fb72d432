// A city save put together from its sections, for fixtures that make a town to order.
#pragma once

#include <string>

namespace test {

/// Each section is its lines, each ended by a line feed; the colours may follow the animals.
inline std::string cityText(const std::string& peeps, const std::string& buildings, const std::string& animals = "")
{
    return "PEEPDATASTART\n" + peeps + "BUILDINGSTART\n" + buildings + "ANIMALSTART\n" + animals;
}

} // namespace test
