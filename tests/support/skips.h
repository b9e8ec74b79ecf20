#pragma once

#include <QTest>
#include <QtGlobal>

namespace zorvex::testing {

// CI (ZORVEX_CI set, see .ci/run) installs every tool and service the tests
// use, so there a missing one is a fault of the set-up, not a reason to skip:
// a skip would pass silently.
inline bool underCi()
{
    return qEnvironmentVariableIsSet("ZORVEX_CI");
}

} // namespace zorvex::testing

// QSKIP(reason) outside CI, QFAIL(reason) under it. For reasons CI provides
// for (a tool, a print server); reason is a const char*.
#define ZORVEX_SKIP_OUTSIDE_CI(reason)                                                                       \
    do {                                                                                                     \
        if (zorvex::testing::underCi())                                                                      \
            QFAIL(reason);                                                                                   \
        QSKIP(reason);                                                                                       \
    } while (false)
