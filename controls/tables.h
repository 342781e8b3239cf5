#pragma once

#include <QString>

// The module's TABLE resources (grid layouts), for CQmxTbl2::LoadTable.
namespace M7310Tables {

inline QString ResourceRoot()
{
    return QStringLiteral(":/M7310/TABLE");
}

} // namespace M7310Tables
