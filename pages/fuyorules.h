#pragma once

#include "suite/payroll/fuyocollection.h"

#include <QRect>
#include <QString>

#include <optional>
#include <vector>

// The rules of the dependents page that need no widget: the buttons per selection and
// document mode, the selection after a delete or move, the member dialog's defaults and
// the placement of the controls.
namespace FuyoPageRules {

struct Buttons
{
    bool add = false, change = false, remove = false, up = false, down = false;
    bool operator==(const Buttons &) const = default;
};

// The selected item as the collection describes it; index -1 when none is selected.
struct Selection
{
    int index = -1;
    int position = 0; // 1 = first
    int count = 0;
    bool spouse = false;
};

// Modes 1 and 4: 追加 enabled, the others follow the selection; modes 0, 2, 3 (and
// negative modes): all disabled; above 4: nothing changes.
std::optional<Buttons> buttonsFor(int mode, const Selection &selection);

// The item selected after a delete: the same index, or the new last one; -1 when empty.
int indexAfterDelete(int index, int countAfter);
// The index a move selects: the neighbour when it exists, else -1 (the old one stays).
int indexAfterMove(int index, bool up, int count);

// The member dialog's defaults: surname (key 0), its reading (key 1) and the end (key 2,
// no text). The texts live as long as the object.
class DefaultValues
{
public:
    DefaultValues() = default; // a change: no entries
    DefaultValues(const QString &lastName, const QString &lastKana);
    DefaultValues(const DefaultValues &) = delete;
    DefaultValues &operator=(const DefaultValues &) = delete;

    const FuyoDefaultValue *data() const { return m_list.empty() ? nullptr : m_list.data(); }
    int count() const { return int(m_list.size()); }

private:
    QString m_lastName, m_lastKana;
    std::vector<FuyoDefaultValue> m_list;
};

QString listGuide(); // status text when the list takes the focus
QString deleteQuestion(const QString &name);

struct Geometry
{
    QRect caption, list, up, down, add, change, remove;
};
Geometry geometry(int w, int h);

} // namespace FuyoPageRules
