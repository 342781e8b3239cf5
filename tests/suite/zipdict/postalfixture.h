#pragma once

#include "tests/common/testhome.h"

#include <QString>

namespace ZipDictTest {

// A small postal master in the database of a throw-away suite home: a few Tokyo
// towns (one code with two towns), a building with floor codes, one code in Hokkaido.
class PostalFixture
{
public:
    explicit PostalFixture(bool imported = true);
    QString databasePath() const { return m_path; }

private:
    QmxTest::TestHome m_home;
    QString m_path;
};

} // namespace ZipDictTest
