/*
 * Finds nodes of the running scene by path and describes them as text. A search walks the whole
 * scene in drawing order and tests each named node from its own name upwards; findAll then drops
 * what is not shown, and find picks one match or throws. The printing half turns a node and what
 * lies below it into indented lines. Nothing here changes the scene, and the pointers returned
 * belong to it.
 */
#include "playtest/Inspector.h"

#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/TextField.h"
#include "playtest/Failure.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>

namespace playtest {
namespace {

using namespace engine;

/// Unnamed pictures beyond these, such as a town's ground, are only counted.
constexpr int kMostAnonymousSiblings = 6;

/// Whether the names from `node` upwards end in `path`.
bool matches(const Node* node, std::string_view path)
{
    // Unnamed nodes are passed over, so "a/b" matches b below a even with unnamed nodes between
    // them.
    while (node && node->name().empty())
        node = node->parent();
    if (path.empty() || path == "*")
        return true;
    if (!node)
        return false;
    const std::string_view name = path.ends_with("/*") ? "*" : std::string_view(node->name());
    if (path == name)
        return true;
    // Since the path is not equal to the name, a path that ends in it is longer, and the index
    // stays in range. The slash keeps "big_button" from matching a node called "button".
    if (!path.ends_with(name) || path[path.size() - name.size() - 1] != '/')
        return false;
    const std::string_view above = path.substr(0, path.size() - name.size() - 1);
    return name == "*" ? matches(node, above) || matches(node->parent(), path) : matches(node->parent(), above);
}

void collect(Node* node, std::string_view path, std::vector<Node*>& found)
{
    if (!node)
        return;
    // Without the name test an unnamed node would match through its nearest named ancestor.
    // Parents are added before their children, so the last entry is the one drawn last.
    if (!node->name().empty() && matches(node, path))
        found.push_back(node);
    for (Node* child : node->childrenInDrawOrder())
        collect(child, path, found);
}

std::vector<Node*> findShownOrHidden(std::string_view path)
{
    std::vector<Node*> found;
    collect(Director::instance().runningScene(), path, found);
    return found;
}

// Points into the node, so it is valid only while the node lives and its text stays. Null means
// neither label nor field, which differs from an empty text.
const std::string* ownText(const Node& node)
{
    if (const auto* label = dynamic_cast<const Text*>(&node))
        return &label->string();
    const auto* field = dynamic_cast<const TextField*>(&node);
    return field ? &field->string() : nullptr;
}

std::string describe(const Node& node)
{
    const Rect box = node.worldBox();
    std::string line = fmt::format("{} [{}] {:.0f},{:.0f}", node.name().empty() ? "-" : node.name(), kindOf(node),
                                   box.left(), box.bottom());
    if (box.size != Size{})
        line += fmt::format(" {:.0f}x{:.0f}", box.size.width, box.size.height);
    if (const std::string* text = ownText(node)) {
        line += " \"";
        // Line breaks are written as \n to keep each node on one line.
        for (const char c : *text)
            line += c == '\n' ? "\\n" : std::string(1, c);
        line += '"';
    }
    if (const auto* label = dynamic_cast<const Text*>(&node); label && label->shrinkage() < 1)
        line += fmt::format(" shrunk to {:.0f}%", 100 * label->shrinkage());
    if (const auto* sprite = dynamic_cast<const Sprite*>(&node))
        line += ' ' + (sprite->frame() ? sprite->frame()->name : "(no picture)");
    if (const auto* widget = dynamic_cast<const Widget*>(&node); widget && widget->isTouchEnabled())
        line += widget->isEnabled() ? " touchable" : " disabled";
    if (node.opacity() != 255)
        line += fmt::format(" opacity {}", node.opacity());
    return node.isVisible() ? line : line + " hidden";
}

void print(const Node& node, const std::string& indent, std::ostream& out)
{
    out << indent << describe(node) << '\n';
    // Only the root has an empty indent, so a hidden root is still opened up while hidden nodes
    // below it are not.
    if (!node.isVisible() && !indent.empty())
        return;
    int anonymous = 0;
    for (const Node* child : node.childrenInDrawOrder()) {
        // Only a node without name, children and text counts as anonymous. Of nine such siblings
        // six are printed and the last line reports 3 more.
        const bool isAnonymous = child->name().empty() && child->children().empty() && !ownText(*child);
        if (!isAnonymous || ++anonymous <= kMostAnonymousSiblings)
            print(*child, indent + "  ", out);
    }
    if (anonymous > kMostAnonymousSiblings)
        out << indent << "  (" << anonymous - kMostAnonymousSiblings << " more without a name)\n";
}

} // namespace

std::vector<Node*> findAll(std::string_view path)
{
    std::vector<Node*> found = findShownOrHidden(path);
    std::erase_if(found, [](const Node* node) { return !node->isShown(); });
    return found;
}

Node& find(std::string_view path)
{
    const std::size_t at = path.rfind('@');
    const std::string_view names = path.substr(0, at);
    const std::vector<Node*> shown = findAll(names);
    // A second search that includes hidden nodes decides which of the two messages is true.
    if (shown.empty())
        throw findShownOrHidden(names).empty() ? Failure("there is no {}", names) : Failure("{} is hidden", names);
    if (at == path.npos)
        return *shown.back();
    // A suffix that is not a number reads as 0 and fails the range check. With three shown, "@2"
    // gives the entry at index 1.
    const int number = std::atoi(std::string(path.substr(at + 1)).c_str());
    if (number < 1 || number > std::ssize(shown))
        throw Failure("there is no {}: {} are shown", path, shown.size());
    return *shown[number - 1];
}

std::string textOf(const Node& node)
{
    if (const std::string* text = ownText(node))
        return *text;
    std::string joined;
    for (const Node* child : node.childrenInDrawOrder())
        if (const std::string text = child->isVisible() ? textOf(*child) : ""; !text.empty())
            joined += (joined.empty() ? "" : " ") + text;
    return joined;
}

std::string kindOf(const Node& node)
{
    // The demangled name is allocated with malloc, so it must be released with free.
    const std::unique_ptr<char, decltype(&std::free)> full(
        abi::__cxa_demangle(typeid(node).name(), nullptr, nullptr, nullptr), std::free);
    const std::string_view name = full.get();
    // For "engine::Sprite" this leaves "Sprite". Without a colon rfind gives npos, and adding 1
    // wraps to 0, which keeps the whole name.
    return std::string(name.substr(name.rfind(':') + 1));
}

void printTree(const Node& root, std::ostream& out)
{
    print(root, "", out);
}

} // namespace playtest
