// One reward on its way to the player: queued with the game manager, shown as a card, granted when the card closes.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

struct sPacketItem {
    /// The codes are saved. Each comment says what the packet's key holds.
    enum class PacketType : std::int16_t {
        NewClone = 0,        ///< The clone's id.
        SpecialJob = 1,      ///< The job name.
        LandLevel = 2,       ///< Unused.
        Animal = 3,          ///< The animal id.
        Coins = 4,           ///< The source.
        Utopium = 5,         ///< The source.
        Building = 6,        ///< The name of the building to place.
        MissingBuilding = 7, ///< The name of the building to place again; shows no card.
        MissionClone = 8,    ///< Job name, gender character and mission id, joined by "~".
        MissionRecipes = 9,  ///< The mission id and "~mission".
        Animals = 10,        ///< Animal ids joined by "+".
        ShopPreview = 11,    ///< An offer reward's key, optionally ":" and a set name.
        BuildingCard = 12,   ///< The name of a building that is only shown.
        ThemeSet = 13,       ///< The id of the offer whose set is complete.
        SplicedAnimal = 14,  ///< The animal id.
        Chroma = 15,         ///< The source.
        // Cards opened from the gallery, which never travel as packets.
        CloneView = 16,
        AnimalView = 17,
        AchievementView = 18,
        CreditView = 19,
        GachaSkin = 50, ///< The skin id and "~arcade".
    };

    // A key may end in the source of the reward.
    static constexpr char kFromShop[] = "~shop";
    static constexpr char kFromMission[] = "~mission";
    static constexpr char kFromArcade[] = "~arcade";

    sPacketItem(std::string packetKey, PacketType packetType, std::int64_t packetAmount = 0,
                std::string packetSound = {})
        : sound(std::move(packetSound)), key(std::move(packetKey)), type(packetType), amount(packetAmount)
    {}
    explicit sPacketItem(const sPacketItem* other) : sPacketItem(*other) {}

    std::string sound; ///< Played when the packet is shown; not saved.
    std::string key;
    PacketType type;
    std::int64_t amount;
};

using PacketType = sPacketItem::PacketType;
