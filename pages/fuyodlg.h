#pragma once

#include "pages/m7310page.h"
#include "record/fuyoholder.h"
#include "suite/schema/recordset.h"

#include <QFont>
#include <QWidget>

class CDisplayInfo;
class CFocusDirector;
class CQmxButton;
class IPageHost;
class QKeyEvent;
class QLabel;
class QTreeWidget;

// "扶養情報": the employee's dependents as the payroll-side library lists and edits them.
// The page owns one collection of that library, moves it in and out of records, and keeps
// the buttons in step with the selection and the document mode.
class CFuyoDlg
    : public QWidget
    , public IM7310Page
{
    Q_OBJECT

public:
    enum : int { IDD = 19017 };

    CFuyoDlg(CFocusDirector &director,
             const QFont &font,
             IPageHost &host,
             QWidget *parent = nullptr);
    ~CFuyoDlg() override;

    // ---- Page interface ------------------------------------------------------------------
    void ShowRecord(const CDisplayInfo &record) override;
    void GatherRecord(CDisplayInfo &record) override;
    void ClearForNew() override;
    void RedisplayLookups() override {}
    void OpenReferenceForFocus() override {}
    void SetScreenMode(int mode) override;
    void ApplyInputFormats(bool firstTime, qint32 date) override;

    QTreeWidget *List() const { return m_list; }
    CFuyoCollection *Collection() const { return m_collection.get(); }
    int SelectedIndex() const;

    // The commands of the buttons (also Enter and double-click on the list: change).
    void Add() { editMember(true); }
    void Change() { editMember(false); }
    void Delete();
    void MoveUp() { move(true); }
    void MoveDown() { move(false); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // 追加(&B), 変更(&G) or 削除(&I) for Alt with its letter, else null.
    CQmxButton *mnemonicButton(const QKeyEvent *key) const;
    void initialise();
    void placeControls();
    void editMember(bool add);
    void move(bool up);
    void refill(int selectIndex);
    void selectAndFocus(int index);
    void updateButtons();

    CFocusDirector &m_director;
    IPageHost &m_host;
    QFont m_font;
    int m_unitWidth = 0;
    int m_unitHeight = 0;
    int m_mode = 0;

    QLabel *m_caption = nullptr;
    QTreeWidget *m_list = nullptr;
    CQmxButton *m_up = nullptr;
    CQmxButton *m_down = nullptr;
    CQmxButton *m_add = nullptr;
    CQmxButton *m_change = nullptr;
    CQmxButton *m_delete = nullptr;

    CFuyoHolder m_collection;
    RecordsetPtr m_rows; // the shown record's dependents rows
};
