#pragma once

#include <QIcon>
#include <QPointer>
#include <QPushButton>

// The push button: caption with its "&" mnemonic, an icon that can be hidden.
// Its click (event 5) is QAbstractButton::clicked.
class CQmxButton : public QPushButton
{
    Q_OBJECT

public:
    explicit CQmxButton(QWidget *parent = nullptr);

    QString Text() const { return text(); } // (-517)
    void SetText(const QString &caption) { setText(caption); }
    bool Enabled() const { return isEnabled(); } // (-514)
    void SetEnabled(bool enabled) { setEnabled(enabled); }
    bool IconVisible() const { return m_iconVisible; } // (1)
    void SetIconVisible(bool visible);
    void SetIcon(const QIcon &icon); // (2)
    QIcon Icon() const { return m_icon; }
    // What the icon stands for ("参照"): without a caption, the button's name for a screen
    // reader and its tool tip.
    void SetIconText(const QString &text);
    bool showsIcon() const { return !icon().isNull(); }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void applyIcon();
    void fitIcon();

    QIcon m_icon;
    bool m_iconVisible = true;
};

// A button that posts UM_BUTTON_FOCUS (wParam the button, lParam its status-text id)
// to its notify window, or its parent when none is set, when it gains the focus.
class CQmxButtonEx : public CQmxButton
{
    Q_OBJECT

public:
    using CQmxButton::CQmxButton;

    int StatusTextId() const { return m_statusTextId; }
    void SetStatusTextId(int id) { m_statusTextId = id; }
    QObject *NotifyWindow() const { return m_notify; }
    void SetNotifyWindow(QObject *window) { m_notify = window; }

protected:
    void focusInEvent(QFocusEvent *event) override;

private:
    int m_statusTextId = -1;
    QPointer<QObject> m_notify; // a deleted window is never posted to
};
