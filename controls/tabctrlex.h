#pragma once

#include <QList>
#include <QTabBar>

// A tab bar whose tabs are addressed by a key fixed when the tab is added
// (0 for the first, then 1, 2, ...), so that removing a tab renumbers nothing.
class CTabCtrlEx : public QTabBar
{
    Q_OBJECT

public:
    static constexpr int CaptionSize = 128; // with the terminator of the original record

    explicit CTabCtrlEx(QWidget *parent = nullptr);

    int AddItem(const QString &caption); // the new tab's key
    int GetSelectedKey() const;          // -1 when no tab is selected
    int SelectByKey(int key);            // the key selected before; -1 when no tab shows key
    void DeleteByKey(int key);           // nothing when no tab shows key
    int PositionOfKey(int key) const;    // -1 when no tab shows key
    int KeyAt(int position) const;       // -1 outside the tabs

private:
    struct Item
    {
        int key = 0;
        QString caption;
    };

    QList<Item> m_items;    // every tab ever added
    QList<int> m_positions; // for each shown tab, the index of its item
};
