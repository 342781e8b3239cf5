#pragma once

#include <QString>

#include <vector>

namespace Platform {

// A menu resource: popups with their items (id 0 marks a separator).
struct MenuResource
{
    struct Item
    {
        uint id = 0;
        QString text;
    };
    struct Popup
    {
        QString title;
        std::vector<Item> items;
    };
    std::vector<Popup> popups;

    bool IsEmpty() const { return popups.empty(); }
};

// Parses a menu resource text: "POPUP <title>", "MENUITEM <id> <text>", "SEPARATOR";
// blank lines and lines starting with "#" are ignored.
MenuResource ParseMenuResource(const QString &text);

// A library's resources: its name and the root of its Qt resource files
// (":/<name>"), where menus live as "menu/<id>.menu" (UTF-8).
class ResourceModule
{
public:
    ResourceModule() = default;
    ResourceModule(const QString &name, const QString &root);

    QString Name() const { return m_name; }
    QString Root() const { return m_root; }
    bool IsNull() const { return m_root.isEmpty(); }
    // The resource path of a file of this module.
    QString Path(const QString &relative) const;
    MenuResource LoadMenu(uint id) const;

private:
    QString m_name;
    QString m_root;
};

// The resource module that resource look-ups use now; the host's (null) unless switched.
ResourceModule CurrentResourceModule();

// Makes module the current resource module for the scope's life (dialogs of a module).
class ResourceScope
{
public:
    explicit ResourceScope(const ResourceModule &module);
    ~ResourceScope();
    ResourceScope(const ResourceScope &) = delete;
    ResourceScope &operator=(const ResourceScope &) = delete;

private:
    ResourceModule m_previous;
};

} // namespace Platform
