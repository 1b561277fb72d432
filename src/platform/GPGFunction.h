// Copies the user save and the city layout to and from one cloud snapshot.
// Both calls return at once; the outcome arrives in cUtilities::getCloudResult(). A failed upload gives none.
#pragma once

#include <atomic>
#include <string>

class GPGFunction {
public:
    GPGFunction() = delete;

    /// Which cloud save an upload keeps (and answers kCloudKeptFurther). A cloud save that no load would take holds
    /// nothing to keep, so every upload replaces it.
    enum class Keep {
        Further, ///< one of a town or a city further on than the upload
        Nothing, ///< the player's word
        Any,     ///< any, against a town loaded from a lost or damaged save
    };

    /// Once stored, drops the start screen's word, whichever upload used it.
    static void saveData(const std::string& name, const std::string& user, const std::string& city,
                         Keep keep = Keep::Further);
    static void loadData(const std::string& name);

    /// When set, the next load only tells whether a cloud save exists.
    static inline std::atomic<bool> checkSave = false;
};
