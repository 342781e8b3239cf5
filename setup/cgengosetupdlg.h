#pragma once

#include <QDialog>

class GengoSetup;
class QLabel;
class QPushButton;

// The installer's only window: one line of text, "実行" and "閉じる".
class CGengoSetupDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CGengoSetupDlg(const GengoSetup &setup, QWidget *parent = nullptr);

    // Dialog units of this dialog's font to pixels.
    QRect mapDialogRect(int x, int y, int width, int height) const;

private:
    void onRun();

    const GengoSetup &m_setup;
    QLabel *m_text = nullptr;
    QPushButton *m_run = nullptr;
    QPushButton *m_close = nullptr;
    int m_baseUnitX = 0;
    int m_baseUnitY = 0;
};
