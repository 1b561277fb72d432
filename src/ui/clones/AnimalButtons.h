// The entries of the animal splicer's lists. Like job buttons, they take no touches themselves.
#pragma once

#include "engine/scene/Sprite.h"
#include "ui/clones/JobButton.h"

class cAnimalStaticData;

class cCategoryButton : public cJobButton {
public:
    /// `categoryId` is the category's name in the animal table.
    static cCategoryButton* create(const std::string& categoryId);

    const std::string& getCategoryID() const { return name(); }
};

/// A tile with an animal and how many of it the town holds, or with the arrow that leads back to the categories.
class cAnimalButton : public engine::Sprite {
public:
    static cAnimalButton* create(const cAnimalStaticData& animal);
    static cAnimalButton* createBackButton();

    cAnimalButton();

    /// Null on the back button.
    const cAnimalStaticData* getAnimal() const { return mAnimal; }

private:
    void addIcon(std::string_view picture, float heightShare);
    void addCountLabel(int count);

    const cAnimalStaticData* mAnimal = nullptr;
};
