#pragma once
// A resolver that knows only the names it is given, answering later like the system's.
#include "linkcheck/HostResolver.h"

#include <QMap>
#include <QTimer>

namespace testing_support {

class MapResolver : public linkcheck::HostResolver {
 public:
  void add(const QString &host, const QHostAddress &address) { names_[host.toLower()] = {address}; }
  void resolve(const QString &host, QObject *context, Done done) override {
    ++lookups;
    QList<QHostAddress> addresses = names_.value(host.toLower());
    QTimer::singleShot(0, context, [done = std::move(done), addresses] { done(addresses); });
  }
  int lookups = 0;

 private:
  QMap<QString, QList<QHostAddress>> names_;
};

}  // namespace testing_support
