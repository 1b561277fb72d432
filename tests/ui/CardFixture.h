// A town for the tests of packets, cards and books. Any missing child, picture, sound or text fails the test.
#pragma once

#include "core/Localized.h"
#include "engine/scene/Sprite.h"
#include "save/PacketItem.h"
#include "support/TownFixture.h"
#include "town/SplicerSystem.h"

namespace test {

class CardFixture : public TownTest {
protected:
    void TearDown() override { EXPECT_EQ(warnings(), std::vector<std::string>{}); }

    /// Queues the packet and slides it open.
    void open(const sPacketItem& packet)
    {
        game().queuePacket(packet);
        ASSERT_TRUE(play("include steps/open_packet.play"));
    }
    void closeCard() { ASSERT_TRUE(play("tap exit_button/button")); }

    /// Returns the id of a new, homeless clone.
    static std::string addClone(const std::string& job, int level = 1)
    {
        auto clone = cPeopleData::create("Clone", kNullId, false, level, job, kNullId, kNullId, "-");
        clone->jobData = game().getSplicer()->getJobStaticDataByName(job);
        return city().addNewPeep(std::move(clone), nullptr)->id;
    }

    static std::string textOf(std::string_view path) { return playtest::textOf(playtest::find(path)); }
    static std::string pictureOf(std::string_view path)
    {
        return dynamic_cast<engine::Sprite&>(playtest::find(path)).frame()->name;
    }
};

} // namespace test
