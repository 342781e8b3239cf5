#pragma once

#include <QString>
#include <QTest>

namespace QmxTest {

// Types text key by key, any script; QTest::keyClicks takes only Latin-1 letters.
inline void typeText(QWidget *widget, const QString &text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

} // namespace QmxTest
