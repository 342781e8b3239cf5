#pragma once

#include "tests/common/testhome.h"

#include <QString>

#include <memory>

class ComponentFactory;
class ScopedComponentFactory;

namespace QmxTest {

// The demo company in a throw-away suite home, as `qmxadmin init` makes it: BIN/, QMX88.CFG
// naming the data area, the registry naming the home, and the area database with the demo
// employees. The database is built once per test program for each size and copied, so every
// test starts from the same data. The area's components serve the test while the object lives.
class DemoArea
{
public:
    static constexpr int DefaultEmployees = 40;
    // A reference date inside every demo employee's history.
    static constexpr int ReferenceDate = 20250401;

    explicit DemoArea(int employees = DefaultEmployees);
    ~DemoArea();
    DemoArea(const DemoArea &) = delete;
    DemoArea &operator=(const DemoArea &) = delete;

    const TestHome &home() const { return m_home; }
    QString databasePath() const { return m_path; }
    int employees() const { return m_employees; }
    // The code of demo employee index (0-based), as the demo company numbers them.
    QString codeOf(int index) const;
    ComponentFactory &factory() const;

private:
    TestHome m_home;
    int m_employees;
    QString m_path;
    std::unique_ptr<ComponentFactory> m_factory;
    std::unique_ptr<ScopedComponentFactory> m_scope;
};

} // namespace QmxTest
