/*
 * Computes the dependents page's button states, selection indexes, dialog defaults, texts and
 * control positions from plain values, so that the page only has to apply the results.
 */
#include "pages/fuyorules.h"

#include "module/commonservices.h"

namespace FuyoPageRules {

std::optional<Buttons> buttonsFor(int mode, const Selection &s)
{
    if (mode > 4)
        return std::nullopt;
    Buttons b;
    if (mode != 1 && mode != 4)
        return b;
    b.add = true;
    if (s.index < 0)
        return b;
    b.change = b.remove = true;
    // The position counts from 1, unlike the index: of 3 entries the first cannot go up, the third
    // cannot go down, and a spouse moves neither way.
    b.up = !s.spouse && s.position != 1;
    b.down = !s.spouse && s.position != s.count;
    return b;
}

int indexAfterDelete(int index, int countAfter)
{
    if (countAfter <= 0)
        return -1;
    return index < countAfter ? index : countAfter - 1;
}

int indexAfterMove(int index, bool up, int count)
{
    const int next = up ? index - 1 : index + 1;
    return next >= 0 && next < count ? next : -1;
}

DefaultValues::DefaultValues(const QString &lastName, const QString &lastKana)
    : m_lastName(lastName)
    , m_lastKana(lastKana)
{
    // utf16() points into the member strings, so they must not be changed once the entries exist.
    m_list.push_back({0, reinterpret_cast<const char16_t *>(m_lastName.utf16())});
    m_list.push_back({1, reinterpret_cast<const char16_t *>(m_lastKana.utf16())});
    m_list.push_back({2, nullptr});
}

QString listGuide()
{
    return QStringLiteral("扶養情報を一覧で表示します。");
}

QString deleteQuestion(const QString &name)
{
    return M7310::FormatText(u"%s を削除してよろしいですか。", name);
}

Geometry geometry(int w, int h)
{
    Geometry g;
    int y = 2 * h / 3;
    g.caption = QRect(w, y, 7 * w, 5 * h / 3);
    y += 5 * h / 3;
    g.list = QRect(w, y, 45 * w, 24 * h);
    // Half a unit right of the list: with w = 8 the list ends just before x = 368 and the arrow
    // buttons begin at 372.
    const int buttonX = 45 * w + 3 * w / 2;
    g.up = QRect(buttonX, y + 2 * h, 2 * w, 2 * h);
    g.down = QRect(buttonX, y + 5 * h, 2 * w, 2 * h);
    const QSize command(8 * w, 5 * h / 3);
    g.add = QRect(QPoint(20 * w, y + 25 * h), command);
    g.change = QRect(QPoint(29 * w, y + 25 * h), command);
    g.remove = QRect(QPoint(38 * w, y + 25 * h), command);
    return g;
}

} // namespace FuyoPageRules
