#pragma once
#include <QString>

// The program's version as the build gives it: major.minor, plain digits.
inline QString ProgramVersion()
{
    return QString::number(DAYBROOK_VERSION_MAJOR) + u'.' + QString::number(DAYBROOK_VERSION_MINOR);
}
