// An animal's picture, as the slots and cards show it.
#pragma once

#include <string>

namespace engine {
class Node;
}

/// The frame of the animal with that id. Loads the animals' sheet.
std::string animalPicture(const std::string& animalId);
/// Puts the animal, at list size, in the middle of `slot`. A null slot is ignored.
void addAnimalPicture(engine::Node* slot, const std::string& animalId);
