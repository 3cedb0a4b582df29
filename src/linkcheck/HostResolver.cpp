#include "linkcheck/HostResolver.h"

#include <QHostInfo>

namespace linkcheck {
namespace {
std::shared_ptr<HostResolver> &installed() {
  static std::shared_ptr<HostResolver> resolver;
  return resolver;
}
}  // namespace

HostResolver::~HostResolver() = default;

std::shared_ptr<HostResolver> HostResolver::standard() {
  if (!installed()) installed() = std::make_shared<SystemResolver>();
  return installed();
}

void HostResolver::setStandard(std::shared_ptr<HostResolver> resolver) { installed() = std::move(resolver); }

void SystemResolver::resolve(const QString &host, QObject *context, Done done) {
  QHostInfo::lookupHost(host, context, [done = std::move(done)](const QHostInfo &info) {
    done(info.error() == QHostInfo::NoError ? info.addresses() : QList<QHostAddress>());
  });
}

}  // namespace linkcheck
