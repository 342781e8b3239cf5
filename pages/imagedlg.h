#pragma once

#include "suite/dialogs/qmx88dlg.h"

#include <QRect>
#include <QString>

#include <functional>

class CM7310Doc;
class CQmxButton;
class QGroupBox;

// "画像データ": shows the employee's face photo (kind 0) or map (kind 1), attaches an
// image file to the document or removes the image.
class CImageDlg : public CQMX88Dialog
{
    Q_OBJECT

public:
    enum : int { IDD = 19008, IDC_REF = 19025, IDC_CLEAR = 19026, IDC_FRAME = 19027 };
    enum Kind : int { FacePhoto = 0, Map = 1 };

    // refresh: the view shows the basic page's photo again after a change.
    CImageDlg(CM7310Doc &document, int kind, QWidget *view, std::function<void()> refresh = {});
    ~CImageDlg() override;

    // Runs the dialog of a kind with its caption ("顔写真" or "地図") in the default GUI
    // font; returns the dialog's result (1 when it was closed with OK).
    static int Run(CM7310Doc &document, int kind, QWidget *view, std::function<void()> refresh = {});

    void SetCaption(const QString &caption) { m_caption = caption; }
    QString Caption() const { return m_caption; }
    int Kind() const { return m_kind; }
    // Where the image is painted, in the dialog body's coordinates.
    QRect ImageRect() const { return m_imageRect; }
    // The picture as the dialog shows it now (for tests and screenshots).
    QImage RenderedImage() const;

protected:
    bool OnInitDialog() override;

private:
    void chooseFile();
    void removeImage();
    void imageChanged();
    void layoutControls();

    CM7310Doc &m_document;
    int m_kind;
    std::function<void()> m_refresh;
    QString m_caption;
    QRect m_imageRect;
    QWidget *m_imageArea = nullptr;
    QGroupBox *m_frame = nullptr;
    CQmxButton *m_ref = nullptr;
    CQmxButton *m_clear = nullptr;
    CQmxButton *m_close = nullptr;
};
