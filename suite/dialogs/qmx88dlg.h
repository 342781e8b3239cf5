#pragma once

#include <QAbstractButton>
#include <QDialog>
#include <QFont>
#include <QList>
#include <QPointer>
#include <QString>

class CQmxButton;
class QBoxLayout;
class QLabel;
class QPushButton;
class QTabWidget;
class CQMX88Sheet;

// Font settings a dialog hands its base before it runs: template id, font, 1,
// hint-line id, 0, 1 (the callers pass these values).
struct CDlgFontInfo
{
    int templateId = 0;
    QFont font;         // a default QFont means the suite's dialog font
    int applyFont = 1;  // 1: the font goes to every control
    int hintLineId = 0; // 19000: the dialog shows a hint line
    int reserved = 0;
    int contextHelp = 1; // 1: F1 and the caption's help button show a balloon
};

// The suite's dialog base.
// - Enter (keypad Enter too) on the OK button confirms, on the Cancel button cancels,
//   on any other enabled control moves on as Tab does (Shift+Enter moves back).
// - Esc and Ctrl+Break cancel when the Cancel button is there and enabled.
// - A hint line (objectName "IDC_HINT") at the bottom shows the focused control's
//   guidance text, else the dialog's own hint.
// - F1 or the caption's help button shows the control's help text as a balloon.
// DoModal() runs the dialog through the platform's modal service and returns the
// result given to EndDialog (IDOK 1, IDCANCEL 2 or a dialog's own result).
class CQMX88Dialog : public QDialog
{
    Q_OBJECT

public:
    enum : int { HintLineId = 19000 };

    explicit CQMX88Dialog(QWidget *parent = nullptr, int templateId = 0);
    ~CQMX88Dialog() override;

    void SetFontInfo(const CDlgFontInfo &info);
    const CDlgFontInfo &FontInfo() const { return m_fontInfo; }
    int TemplateId() const { return m_templateId; }

    int DoModal();
    // DoModal with the suite's dialog font, the hint line and context help for the dialog's
    // template (what the module's own dialogs run with).
    int runWithHintLine();
    void EndDialog(int result);

    // The buttons that Enter and Esc work on (usually made by the derived dialog).
    void SetOkButton(QAbstractButton *button);
    void SetCancelButton(QAbstractButton *button);
    // OK and Cancel at the right of a row added to layout: Enter and Esc know them, and they
    // end the dialog through OnOK and OnCancel. The buttons come back through ok and cancel.
    void addOkCancelRow(QBoxLayout *layout,
                        CQmxButton **ok = nullptr,
                        CQmxButton **cancel = nullptr);
    QAbstractButton *OkButton() const { return m_ok; }
    QAbstractButton *CancelButton() const { return m_cancel; }

    // The hint line and the guidance texts shown in it.
    QLabel *HintLine() const { return m_hint; }
    void SetHintText(const QString &text);
    QString HintText() const { return m_hintText; }
    void SetControlHint(QWidget *control, const QString &text);

    // Context help: a resource text by number or a fixed text for a control.
    void SetContextHelp(QWidget *control, int textId);
    void SetContextHelp(QWidget *control, const QString &text);
    QString ContextHelpText(QWidget *control) const;
    // Shows the control's balloon; true when the request was handled (always, as
    // the suite's dialogs answer every help request).
    virtual bool ShowContextHelp(QWidget *control);

    // The font's unit: width and height of "Ｗ".
    int UnitWidth() const;
    int UnitHeight() const;

protected:
    // Called once before the first run or show; the derived dialog fills its
    // controls here. Returns true to keep the default focus.
    virtual bool OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();

    // The area of the derived dialog's controls (above the hint line).
    QWidget *Body() const { return m_body; }

    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void reject() override;
    // Ctrl+Tab and Ctrl+Shift+Tab reach a dialog with pages before anything else (an MDI
    // frame around the owner takes them for its windows otherwise).
    virtual bool takesPageKeys() const { return false; }
    virtual void switchPage(bool /*backward*/) {}

Q_SIGNALS:
    // A context-help balloon was shown (for tests and status lines).
    void contextHelpShown(QWidget *control, const QString &text);

private:
    friend class CQMX88Sheet;
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool handleKey(QWidget *focus, QKeyEvent *event);
    void initialiseOnce();
    void focusChanged(QWidget *now);
    void applyFont();

    int m_templateId = 0;
    CDlgFontInfo m_fontInfo;
    QPointer<QAbstractButton> m_ok;
    QPointer<QAbstractButton> m_cancel;
    QWidget *m_body = nullptr;
    QLabel *m_hint = nullptr;
    QString m_hintText;
    bool m_initialised = false;
    bool m_filtering = false;
};

class CQMX88Page;

// The suite's property sheet: pages behind tabs, OK and Cancel (no Apply), the hint
// line of the dialog base. Enter, and Tab without Ctrl, on a control other than OK or
// Cancel move to the next control (Shift: the previous); Ctrl+Tab switches pages.
// OK confirms every page that was opened (OnOK of each) and ends with IDOK.
class CQMX88Sheet : public CQMX88Dialog
{
    Q_OBJECT

public:
    explicit CQMX88Sheet(const QString &caption, QWidget *parent = nullptr);

    void AddPage(CQMX88Page *page); // the sheet owns its pages
    int GetPageCount() const;
    CQMX88Page *GetPage(int index) const;
    CQMX88Page *GetActivePage() const;
    int GetActiveIndex() const;
    bool SetActivePage(int index);

    QTabWidget *TabControl() const { return m_tabs; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    bool takesPageKeys() const override { return m_pages.size() > 1; }
    void switchPage(bool backward) override;

private:
    void currentChanged(int index);
    void activate(int index);

    QTabWidget *m_tabs = nullptr;
    QPushButton *m_okButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
    QList<CQMX88Page *> m_pages;
    int m_active = -1;
    bool m_switching = false;
};

// A page of CQMX88Sheet. OnInitDialog runs when the page is first shown, OnSetActive
// at every activation (the default puts the page's hint into the sheet's hint line),
// OnOK when the sheet is confirmed and the page was opened.
class CQMX88Page : public QWidget
{
    Q_OBJECT

public:
    CQMX88Page(int templateId, const QString &title, QWidget *parent = nullptr);

    int TemplateId() const { return m_templateId; }
    QString Title() const { return m_title; }
    CQMX88Sheet *Sheet() const { return m_sheet; }
    bool WasOpened() const { return m_opened; }

    void SetHintText(const QString &text); // the page's hint, shown while it is active
    QString HintText() const { return m_hint; }
    void SetControlHint(QWidget *control, const QString &text);
    void SetContextHelp(QWidget *control, int textId);
    void SetContextHelp(QWidget *control, const QString &text);

    virtual bool OnInitDialog();
    virtual bool OnSetActive();
    virtual bool OnKillActive(); // false keeps the page active
    virtual void OnOK();
    virtual void OnCancel();

private:
    friend class CQMX88Sheet;
    int m_templateId;
    QString m_title;
    QString m_hint;
    CQMX88Sheet *m_sheet = nullptr;
    bool m_opened = false;
};
