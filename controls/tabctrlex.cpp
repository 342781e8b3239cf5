/*
 * Keeps tab keys stable while tab positions shift. m_positions runs parallel to the tabs and
 * points into m_items, which only grows, so a deleted key is not given out again. Tabs must be
 * added and removed through AddItem and DeleteByKey, or the two fall out of step.
 */
#include "controls/tabctrlex.h"

CTabCtrlEx::CTabCtrlEx(QWidget *parent)
    : QTabBar(parent)
{
    m_items.reserve(100);
    m_positions.reserve(100);
}

int CTabCtrlEx::AddItem(const QString &caption)
{
    Item item;
    item.key = int(m_items.size());
    item.caption = caption.left(CaptionSize - 1);
    m_items.append(item);
    // The map first: the first tab becomes current inside insertTab, and a handler asks its key.
    m_positions.append(int(m_items.size()) - 1);
    insertTab(count(), item.caption);
    return item.key;
}

int CTabCtrlEx::KeyAt(int position) const
{
    if (position < 0 || position >= m_positions.size())
        return -1;
    return m_items.at(m_positions.at(position)).key;
}

int CTabCtrlEx::PositionOfKey(int key) const
{
    for (int i = 0; i < m_positions.size(); ++i) {
        if (m_items.at(m_positions.at(i)).key == key)
            return i;
    }
    return -1;
}

int CTabCtrlEx::GetSelectedKey() const
{
    return KeyAt(currentIndex());
}

int CTabCtrlEx::SelectByKey(int key)
{
    const int position = PositionOfKey(key);
    if (position < 0)
        return -1;
    const int before = GetSelectedKey();
    setCurrentIndex(position);
    return before;
}

void CTabCtrlEx::DeleteByKey(int key)
{
    const int position = PositionOfKey(key);
    if (position < 0)
        return;
    // With keys 0, 1 and 2, deleting 1 leaves {0, 2}, so position 1 now answers key 2. The map
    // shrinks first, so a handler run inside removeTab sees the new order.
    m_positions.removeAt(position);
    removeTab(position);
}
