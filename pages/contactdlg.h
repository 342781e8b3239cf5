#pragma once

#include "pages/m7310page.h"
#include "platform/windowmessage.h"

#include <QFont>
#include <QWidget>

#include <memory>

class CContactZad;
class CDisplayInfo;
class CFocusDirector;
class CQmxButton;
class CQmxEdit;
class CQmxTbl2;
class IPageHost;
class IStringComponent;
class QLabel;
class QRadioButton;
class QVariant;

// "コンタクト情報": postal code, address with readings, telephone, fax, mobile and e-mail.
// The postal-code dictionary fills prefecture and municipality from a code and finds the
// code of an address; without it the page is a plain input page.
class CContactDlg
    : public QWidget
    , public IM7310Page
{
    Q_OBJECT

public:
    enum : int { IDD = 19003 };

    // zadPath: the dictionary library (empty: where the suite keeps it).
    CContactDlg(CFocusDirector &director,
                const QFont &font,
                IPageHost &host,
                QWidget *parent = nullptr,
                const QString &zadPath = QString());
    ~CContactDlg() override;

    // ---- Page interface ------------------------------------------------------------------
    void ShowRecord(const CDisplayInfo &record) override;
    void GatherRecord(CDisplayInfo &record) override;
    void ClearForNew() override;
    void RedisplayLookups() override {}
    void OpenReferenceForFocus() override;
    bool takeMnemonic(int key) override;
    void SetScreenMode(int mode) override;
    void ApplyInputFormats(bool firstTime, qint32 date) override;
    // Ends a cell edit in progress; always true.
    bool CommitPendingInput() override;
    // Locks or unlocks every input cell of both grids.
    void SetEditable(bool editable) override;

    bool HasDictionary() const;
    int SearchDirection() const;
    QString LastLookedUpCode() const { return m_lastCode; }
    CQmxEdit *ZipCodeField() const { return m_zip; }
    CQmxTbl2 *AddressGrid() const { return m_address; }
    CQmxTbl2 *ContactGrid() const { return m_contact; }

    // The dictionary search; true when it handled the key (Tab/Enter is consumed).
    bool DictionarySearch(bool withWindow);

protected:
    bool event(QEvent *event) override;

private:
    // contactdlg.cpp: creation, layout, record exchange
    void initialise();
    void createControls();
    void loadGrids();
    void placeControls();
    void setSearchDirection(int direction);
    void setCell(CQmxTbl2 *grid, const QString &cell, const QString &text);
    QString cellText(CQmxTbl2 *grid, const QString &cell) const;
    IStringComponent &strings();

    // contactdlgevents.cpp: dictionary, grid events, messages, keys
    void connectControls();
    Platform::LRESULT keyNavigate(const Platform::WindowMessage &message);
    void cellEntered(CQmxTbl2 *grid, const QString &cell);
    void focusExit(CQmxTbl2 *grid, int key, bool *cancel);
    void addressChanged(const QString &cell, const QVariant &newValue, const QVariant &oldValue);
    int openWindow(int direction);
    bool confirmReplace();
    void writeAddress(const QString &zipCode,
                      const QString &prefecture,
                      const QString &prefectureReading,
                      const QString &municipality,
                      const QString &municipalityReading);
    int pointSize() const;

    CFocusDirector &m_director;
    IPageHost &m_host;
    QFont m_font;
    int m_unitWidth = 0;
    int m_unitHeight = 0;
    int m_kanaForm = 0;
    int m_direction = 0;
    QString m_lastCode;

    QLabel *m_zipCaption = nullptr;
    CQmxEdit *m_zip = nullptr;
    CQmxButton *m_dictButton = nullptr;
    QRadioButton *m_byZip = nullptr;
    QRadioButton *m_byAddress = nullptr;
    QLabel *m_addressCaption = nullptr;
    CQmxTbl2 *m_address = nullptr;
    QLabel *m_contactCaption = nullptr;
    CQmxTbl2 *m_contact = nullptr;
    CQmxEdit *m_work = nullptr;

    std::unique_ptr<CContactZad> m_zad;
    std::unique_ptr<IStringComponent> m_strings;
};
