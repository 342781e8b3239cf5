#pragma once

#include "suite/zipdict/postalindex.h"

#include <QDialog>

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

// Common frame of the two dictionary windows: the search fields above, the candidates
// below, a count, a guidance line and 選択 / キャンセル. Keyboard first: ↑ ↓ PageUp
// PageDown move through the candidates while the caret stays in a field, Enter takes
// the highlighted one, Esc closes with nothing chosen.
class ZipDictWindow : public QDialog
{
    Q_OBJECT

public:
    enum Column { ZipColumn, PrefectureColumn, MunicipalityColumn, TownColumn, ReadingColumn };
    static constexpr int MaxRows = 500;
    static QString BuildingGuide();

    // The chosen code as an integer, 0 when nothing was chosen.
    int Run();
    int Result() const { return m_result; }

protected:
    ZipDictWindow(QWidget *parent, const QString &title, int pointSize);

    // Puts the search fields into the window (above the candidates).
    void setSearchArea(QWidget *area);
    void watchField(QLineEdit *field);
    void showHits(const QList<PostalIndex::Hit> &hits, int total, int level);
    void setGuide(const QString &text);
    const PostalIndex *index() const { return m_index.get(); }
    QTreeWidget *list() const { return m_list; }
    int currentHit() const; // index into the hits shown, -1 when none
    const PostalIndex::Hit &hit(int i) const { return m_hits.at(i); }
    // Ends the window with the code of the hit; false (and a guidance text) for a
    // building, whose floors have codes of their own.
    bool chooseHit(const PostalIndex::Hit &hit);

    // Enter in a field or on the list.
    virtual void enterPressed(QLineEdit *field) = 0;

    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void createList(int w);
    void createFooter();
    void arrange(int w);
    void moveCurrent(int key);
    QString readingOf(const PostalIndex::Hit &hit, int level) const;

    std::shared_ptr<const PostalIndex> m_index;
    QList<PostalIndex::Hit> m_hits;
    QTreeWidget *m_list = nullptr;
    QLabel *m_count = nullptr;
    QLabel *m_guide = nullptr;
    QLabel *m_note = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    QWidget *m_searchHolder = nullptr;
    int m_result = 0;
};

// "100-0001" for 7 digits, "100-60**" for a building's five.
QString ZipDisplayText(const QString &zip);
