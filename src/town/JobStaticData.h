// One profession: a row of the job table.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

class TableRow;

// Words of the table. "Special" and "Guest" are both groups and types.
inline constexpr char kNormalJob[] = "Normal";
inline constexpr char kSpecialJob[] = "Special";
inline constexpr char kGuestJob[] = "Guest";
/// The first parent of a job that the player owns from the start.
inline constexpr char kStartingJobParent[] = "DEFAULT";

class cJobStaticData {
public:
    static constexpr std::size_t kColumns = 17;

    /// From a table row of at least `kColumns` cells.
    static std::unique_ptr<cJobStaticData> create(const TableRow& row);

    /// The id as a number.
    int getNumber() const;
    /// The unique mission that must be done before the job can be spliced, if there is one.
    std::optional<std::string> getRequiredMission() const;

    // In the current language.
    std::string getDisplayName() const { return getDisplayName(name); }
    static std::string getDisplayName(const std::string& jobName);
    std::string getDisplayFullName(bool male) const;
    std::string getMaleFirstName() const;
    std::string getMaleLastName() const;
    std::string getFemaleFirstName() const;
    std::string getFemaleLastName() const;
    std::string getQuote() const;
    void print() const {}

    std::string id; ///< A decimal number.
    std::string name;
    std::string firstParent; ///< A job name, as is the second.
    std::string secondParent;
    std::string group;
    std::string type;
    std::string workplace; ///< A building kind; the other two may be empty.
    std::string secondWorkplace;
    std::string thirdWorkplace;
    std::string requirement; ///< "MI_" and a mission id; anything else is none.
    std::string note;
    bool neutralArt = false; ///< Women of this job are drawn on the neutral body.
};
