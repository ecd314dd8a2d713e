#pragma once

#include <QByteArray>
#include <QProcess>
#include <QTemporaryDir>

namespace porukano::test {

// A session bus of the test's own, which starts no service of the
// machine's: where the desktop's own portal is installed, a call to a
// missing portal would start it. Made the process's session bus before
// the toolkit's first use of it.
class PrivateSessionBus {
public:
    PrivateSessionBus();
    ~PrivateSessionBus();

    PrivateSessionBus(const PrivateSessionBus&) = delete;
    PrivateSessionBus& operator=(const PrivateSessionBus&) = delete;

    // Empty when the bus did not start.
    QByteArray address() const { return address_; }

private:
    QTemporaryDir folder_;
    QProcess daemon_;
    QByteArray address_;
};

}  // namespace porukano::test
