#pragma once
// How the check learns the addresses of a host name. The program asks the system's
// resolver; tests put their own names in place (mapping them to loopback addresses).
#include <QHostAddress>
#include <QList>
#include <QString>
#include <functional>
#include <memory>

class QObject;

namespace linkcheck {

class HostResolver {
 public:
  using Done = std::function<void(const QList<QHostAddress> &)>;
  virtual ~HostResolver();
  // Calls done with the host's addresses (none: no such host) later, on the calling
  // thread, unless `context` is destroyed first.
  virtual void resolve(const QString &host, QObject *context, Done done) = 0;

  // The resolver that checks use unless they are given one: the system's, or what a test
  // installed. Installing null restores the system's.
  static std::shared_ptr<HostResolver> standard();
  static void setStandard(std::shared_ptr<HostResolver> resolver);
};

class SystemResolver : public HostResolver {
 public:
  void resolve(const QString &host, QObject *context, Done done) override;
};

}  // namespace linkcheck
