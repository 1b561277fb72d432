// One clone ("peep") of the town, and the figure that shows a clone anywhere in the game.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Node;
}
class cJobStaticData;

/// What a peep's job, workplace or special id holds when it has none.
inline constexpr char kNullId[] = "null";

/// The city keeps every record it was given alive for the whole run, so pointers to peeps never dangle.
class cPeopleData {
public:
    /// Leaves `jobData` for the caller to set.
    static std::unique_ptr<cPeopleData> create(std::string id, std::string residenceId, bool male, int level,
                                               std::string job, std::string workplaceId, std::string special,
                                               std::string displayName);

    /// Set `jobData` first. Takes the job's name, the full name that goes with it and its workplaces.
    void setJob(const std::string& jobName);
    /// Appends the workplaces of `jobData` to `availableWorkplaces`.
    void setAvailableWorkPlaces();
    /// The full name in the current language; "-" without a job.
    std::string getName() const;
    /// The job's name in the current language; empty without a job.
    std::string getJobDisplay() const;

    /// Dresses `figure` (a character template) and returns it; a null `figure` makes a new one. `job` may be null.
    static engine::Node* getPersonNode(const cJobStaticData* job, engine::Node* figure, bool male, int level);
    /// The same for a peep; a null one gives a woman without a job.
    static engine::Node* getPersonNode(const cPeopleData* peep, engine::Node* figure);
    /// A new figure of this peep.
    engine::Node* getPersonNode() const;
    /// Stands a figure at the bottom centre of the slot that is its parent.
    static void positionInSlot(engine::Node* figure, const engine::Node* slot);
    /// Adds `figure` to `slot` as `name` and stands it there; false, doing nothing, when either is missing.
    static bool addToSlot(engine::Node* figure, engine::Node* slot, std::string name);

    std::string id;
    std::string residenceId; ///< A tile id; for a hotel guest followed by "_" and the room.
    std::string job = kNullId;
    std::string workplaceId = kNullId;
    std::string special = kNullId;
    std::string displayName;
    bool male = false;
    int level = 1;
    const cJobStaticData* jobData = nullptr;
    std::vector<std::string> availableWorkplaces; ///< Kind names.

    // Set while two peeps of a residence are paired for a heart; not saved.
    bool heartBound = false;
    cPeopleData* heartPartner = nullptr;
};
