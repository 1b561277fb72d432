// Copies the user save and the city layout to and from one cloud snapshot.
// Both calls return at once; the outcome arrives in cUtilities::getCloudResult(). A failed upload gives none.
#pragma once

#include <atomic>
#include <string>

class GPGFunction {
public:
    GPGFunction() = delete;

    /// Keeps a cloud save of a town or a city further on than `user` and `city` (and answers kCloudKeptFurther), unless
    /// `replaceFurther`.
    static void saveData(const std::string& name, const std::string& user, const std::string& city,
                         bool replaceFurther = false);
    static void loadData(const std::string& name);

    /// When set, the next load only tells whether a cloud save exists.
    static inline std::atomic<bool> checkSave = false;
};
