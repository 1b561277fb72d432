// The everyday work on a loaded layout, by path: binding buttons, filling texts, showing parts (docs/popups.md).
// Every popup is one; for a list row, a bar or the HUD make one on the spot: `cControls(row).setString("name", name)`.
//
// A part that is missing is reported once and skipped, and without a layout every call quietly does nothing.
#pragma once

#include "core/Localized.h"
#include "engine/input/Touch.h"
#include "engine/scene/Node.h"
#include "game/GameTypes.h"

namespace engine {
class Button;
class Sprite;
class Text;
} // namespace engine

enum class TapSound { Silent, Tap };

class cControls {
public:
    /// Names what a call works on: a path below the layout, or a node that the caller already holds (null is skipped).
    struct Part {
        Part(const char* path) : path(path) {}
        Part(std::string_view path) : path(path) {}
        Part(const std::string& path) : path(path) {}
        Part(engine::Node* node) : node(node) {}
        template <class T>
        Part(const engine::Weak<T>& node) : node(node.get())
        {}

        std::string_view path;
        engine::Node* node = nullptr;
    };

    /// Does not keep `layout` alive.
    explicit cControls(engine::Node* layout = nullptr) : mLayout(layout) {}

    engine::Node* layout() const { return mLayout; }

    template <class T = engine::Node>
    T* part(Part which) const
    {
        if (which.path.empty())
            return dynamic_cast<T*>(which.node);
        return mLayout ? mLayout->require<T>(which.path) : nullptr;
    }
    /// For a part that may rightly be missing.
    template <class T = engine::Node>
    T* findPart(std::string_view path) const
    {
        return mLayout ? mLayout->find<T>(path) : nullptr;
    }
    /// The same calls, relative to a part.
    cControls within(Part group) const { return cControls(part(group)); }

    // Buttons. Binding puts a custom button in the layout's place and returns it: an earlier pointer is stale.

    /// Runs `action` when a touch ends on the button, after the tap sound.
    engine::Button* onTap(Part button, Callback action, TapSound sound = TapSound::Tap) const;
    /// For press feedback and other handlers that need every phase. Plays no sound.
    engine::Button* onTouch(Part button, std::function<void(engine::TouchPhase)> handler) const;
    /// Taps the button for the player. False, and nothing done, when it is missing, hidden or switched off.
    bool press(Part button) const;

    // Texts, in the language's font

    /// The text of `key`, with its placeholders filled when there are arguments.
    template <class... Args>
    engine::Text* setText(Part label, std::string_view key, const Args&... args) const
    {
        return setString(label, localized(key, args...));
    }
    engine::Text* setString(Part label, std::string text) const;
    engine::Text* setNumber(Part label, std::int64_t number) const { return setString(label, std::to_string(number)); }
    /// Makes the label wrap at its present width. Not needed where the layout gives it a box.
    engine::Text* wrap(Part label) const;

    // Look

    engine::Node* show(Part node, bool visible = true) const;
    engine::Node* hide(Part node) const { return show(node, false); }
    engine::Node* tint(Part node, engine::Color color) const;
    engine::Sprite* setPicture(Part sprite, std::string_view picture) const;
    /// The language's own picture for `key`, when it has one.
    void localizeImage(Part sprite, std::string_view key) const;
    /// The same for a button, whose pressed picture is `key` + "_pressed".
    void localizeButton(Part button, std::string_view key) const;

protected:
    void setLayout(engine::Node* layout) { mLayout = layout; }

private:
    engine::Node* mLayout;
};

void playTapSound();

/// A button over the whole screen that takes every touch, for the caller to add.
engine::Button* makeScreenBlocker(std::uint8_t opacity, engine::Color color = engine::kBlack);
/// How much a popup darkens what lies behind it.
inline constexpr std::uint8_t kDarkenOpacity = 100;

/// The middle of the screen, in world space.
engine::Vec2 screenCenter();
