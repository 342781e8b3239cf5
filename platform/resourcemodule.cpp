/*
 * Parses plain-text menu resources and tracks which module's resources are current. LoadMenu()
 * reads a file below the module's root and passes its text to ParseMenuResource(); a null module
 * or a file that cannot be opened gives an empty menu. ResourceScope replaces the one process-wide
 * current module and puts the former one back on destruction, so nested scopes must end in reverse
 * order.
 */
#include "platform/resourcemodule.h"

#include <QFile>

namespace Platform {

namespace {

ResourceModule &current()
{
    static ResourceModule module;
    return module;
}

} // namespace

MenuResource ParseMenuResource(const QString &text)
{
    MenuResource menu;
    const QStringList lines = text.split(u'\n');
    for (QString line : lines) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const QString keyword = line.section(u' ', 0, 0);
        const QString rest = line.section(u' ', 1).trimmed();
        if (keyword == u"POPUP") {
            // Later lines add to the last popup; items and separators before the first POPUP are
            // ignored.
            menu.popups.push_back({rest, {}});
        } else if (!menu.popups.empty() && keyword == u"SEPARATOR") {
            menu.popups.back().items.push_back({0, QString()});
        } else if (!menu.popups.empty() && keyword == u"MENUITEM") {
            bool ok = false;
            const uint id = rest.section(u' ', 0, 0).toUInt(&ok);
            // "MENUITEM 101 Open" gives id 101 and text "Open". Id 0 is dropped like a non-number
            // because it marks separators.
            if (ok && id != 0)
                menu.popups.back().items.push_back({id, rest.section(u' ', 1).trimmed()});
        }
    }
    return menu;
}

ResourceModule::ResourceModule(const QString &name, const QString &root)
    : m_name(name)
    , m_root(root)
{}

QString ResourceModule::Path(const QString &relative) const
{
    return m_root + u'/' + relative;
}

MenuResource ResourceModule::LoadMenu(uint id) const
{
    if (IsNull())
        return {};
    QFile file(Path(QStringLiteral("menu/%1.menu").arg(id)));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return ParseMenuResource(QString::fromUtf8(file.readAll()));
}

ResourceModule CurrentResourceModule()
{
    return current();
}

ResourceScope::ResourceScope(const ResourceModule &module)
    : m_previous(current())
{
    current() = module;
}

ResourceScope::~ResourceScope()
{
    current() = m_previous;
}

} // namespace Platform
