// The collectable portrait cards of the credit book, each worth a little Utopium once.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

/// One card, with its texts in the language that was current when it was loaded.
struct cCreditsStaticData {
    std::string id;
    std::string displayName;
    std::string role;  ///< may be empty
    std::string quote; ///< may be empty
    std::string company;
    std::string portrait; ///< a frame of `cCreditsManager::kSheet`
    int utopiumReward = 0;

    static cCreditsStaticData create(const std::string& id, const std::string& roleKey, const std::string& companyKey,
                                     int reward, bool hasQuote);
};

class cCreditsManager {
public:
    static constexpr const char* kSheet = "credits/_credits_ss.plist";

    static std::unique_ptr<cCreditsManager> create();
    /// Throws `std::runtime_error` when the table is missing.
    void loadStaticData(const std::string& path);

    /// In table order.
    const std::vector<cCreditsStaticData>& getCards() const { return mCards; }
    /// Null when there is no such card.
    const cCreditsStaticData* getStaticData(const std::string& id) const;
    bool hasCollected(const std::string& id) const { return mCollected.contains(id); }
    /// Pays the card's reward and saves. The caller checks `hasCollected`.
    void collectFor(const std::string& id);

    /// To and from the user data's "CREDITS" text.
    void saveToFile() const;
    void loadFromFile();

private:
    std::vector<cCreditsStaticData> mCards;
    std::set<std::string> mCollected;
};
