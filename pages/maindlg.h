/*
 * Declares the basic information page, a widget that the employee view drives through IM7310Page.
 * One half of its methods builds the page and exchanges records, the other answers grid events,
 * keys and messages. The halves meet in shared members: the ids behind the organisation and post
 * codes, m_failedCheck, which a rejected code leaves for CommitPendingInput, and m_focusHold,
 * which can keep the focus in the career grid once. The director and the host are held by
 * reference and must outlive the page.
 */
#pragma once

#include "pages/datecells.h"
#include "pages/m7310page.h"
#include "platform/windowmessage.h"

#include <QFont>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <memory>

class CDisplayInfo;
class CFocusDirector;
class CQmxEdit;
class CQmxTbl2;
class IPageHost;
class IStringComponent;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QVariant;

namespace MainPageRules {
// Passed by reference in the declarations below, so the forward declaration is enough.
struct NameCells;
}

// "基本情報": names with their readings, gender and birth date, employment state, entry and
// retirement dates, organisation and post, and the face photo. Everything typed lives in
// the three grids until the view gathers a record.
class CMainDlg
    : public QWidget
    , public IM7310Page
{
    Q_OBJECT

public:
    enum : int { IDD = 19002 };

    CMainDlg(CFocusDirector &director,
             const QFont &font,
             IPageHost &host,
             QWidget *parent = nullptr);
    // Defined in the source file because m_strings owns a type that is incomplete here, and
    // destroying it needs the full type.
    ~CMainDlg() override;

    // ---- Page interface ------------------------------------------------------------------
    void ShowRecord(const CDisplayInfo &record) override;
    void GatherRecord(CDisplayInfo &record) override;
    void ClearForNew() override;
    void RedisplayLookups() override;
    void OpenReferenceForFocus() override;
    // A true result means the focus director moved the focus; with false the caller still has the
    // key to deal with.
    bool takeMnemonic(int key) override { return mnemonic(key); }
    void SetScreenMode(int mode) override;
    void ApplyInputFormats(bool firstTime, qint32 date) override;

    // Ends the edit in progress; false when an organisation or post check just failed.
    bool CommitPendingInput() override;
    // Locks or unlocks 姓, 名 and their readings (full item set only).
    void SetNamesEditable(bool editable) override;

    // Repaints the face photo (after the image dialog changed it).
    void RefreshPictures() override { InvalidatePhoto(); }
    void InvalidatePhoto();

    CQmxTbl2 *NamesGrid() const { return m_names; }
    CQmxTbl2 *PersonalGrid() const { return m_personal; }
    CQmxTbl2 *CareerGrid() const { return m_career; }
    QRect PhotoRect() const { return m_photoRect; }
    bool IsWestern() const { return m_dateForm == 0; }
    bool IsReduced() const { return m_reduced; }
    qint32 SoshikiId() const { return m_soshikiId; }
    qint32 PostId() const { return m_postId; }

protected:
    bool event(QEvent *event) override;
    // Sees the key presses of the whole application and picks out those of the page's focused
    // child.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // maindlg.cpp: creation, layout, record exchange
    void initialise();
    void loadGrids();
    void placeControls();
    void applyEraLists();
    void setCell(CQmxTbl2 *grid, const QString &cell, const QVariant &value);
    QString cellText(CQmxTbl2 *grid, const QString &cell) const;
    int cellPosition(CQmxTbl2 *grid, const QString &cell) const;
    DateCells dateCells(QStringView prefix) const;
    // Shows defaultEra when the date is 0 and the era form is in use.
    void showDate(qint32 date, CQmxTbl2 *grid, QStringView prefix, int defaultEra);
    qint32 dateOf(CQmxTbl2 *grid, QStringView prefix) const;
    void refreshDate(CQmxTbl2 *grid, const QString &prefix);
    void setCellsEditable(CQmxTbl2 *grid, const QStringList &cells, bool editable);
    void lockRetirement(bool locked);
    void redrawAll();
    IStringComponent &strings();

    // maindlgevents.cpp: grid events, checks, lookups, messages, keys
    void connectGrids();
    void cellEntered(const QString &cell);
    // Sets cancel to true when the page has dealt with the focus itself; otherwise cancel is left
    // as it came.
    void focusExit(CQmxTbl2 *grid, int key, bool *cancel);
    void namesChanged(const QString &cell, const QVariant &newValue, const QVariant &oldValue);
    void composeAbbreviation(const MainPageRules::NameCells &cells);
    void personalChanged(const QString &cell);
    void careerChanged(const QString &cell,
                       int column,
                       const QVariant &newValue,
                       const QVariant &oldValue);
    void codeChanged(int type,
                     const QString &cell,
                     int column,
                     const QString &newValue,
                     const QString &oldValue);
    // Besides checking, it writes the name cell and the matching id, so a call has effects even
    // when the result is not used.
    bool checkCode(int type, const QString &value);
    void referenceButton(const QString &cell, QWidget *opener);
    void referenceSelected(const Platform::WindowMessage &message);
    void focusCell(CQmxTbl2 *grid, const QString &cell);
    bool mnemonic(int key);
    // Null for objects outside the three grids and for those in a separate window, such as a
    // reference list.
    CQmxTbl2 *gridOf(QObject *object) const;
    bool navigateKey(CQmxTbl2 *grid, QObject *target, QKeyEvent *key);
    bool lookupById(int type, qint32 id);

    CFocusDirector &m_director;
    IPageHost &m_host;
    QFont m_font;
    int m_unitWidth = 0;
    int m_unitHeight = 0;
    QRect m_photoRect;
    bool m_reduced = false;
    // 0 is the western form without era cells; 1 also loads the era lists.
    int m_dateForm = 1;
    int m_kanaForm = 0;

    // The controls are children of the page, which deletes them; these pointers do not own them.
    QLabel *m_nameCaption = nullptr;
    QLabel *m_personalCaption = nullptr;
    QLabel *m_careerCaption = nullptr;
    QGroupBox *m_photoFrame = nullptr;
    class FacePhoto;
    FacePhoto *m_photo = nullptr;
    CQmxTbl2 *m_names = nullptr;
    CQmxTbl2 *m_personal = nullptr;
    CQmxTbl2 *m_career = nullptr;
    CQmxEdit *m_work = nullptr;

    // The ids belonging to the codes shown, 0 for none. They must change together with the code
    // cells, because GatherRecord writes both.
    qint32 m_soshikiId = 0;
    qint32 m_postId = 0;
    bool m_failedCheck = false;
    // True is the normal state. codeChanged sets it to false to hold the focus for one move, and
    // the move that is held back sets it to true again.
    bool m_focusHold = true;
    std::unique_ptr<IStringComponent> m_strings;
};
