#include "linkcheck/LinkChecker.h"

#include "linkcheck/AddressRule.h"
#include "platform/Ansi.h"

#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QTimer>
#include <algorithm>

namespace linkcheck {
namespace {

// Neither hands out nor keeps a cookie.
class NoCookies : public QNetworkCookieJar {
 public:
  using QNetworkCookieJar::QNetworkCookieJar;
  QList<QNetworkCookie> cookiesForUrl(const QUrl &) const override { return {}; }
  bool setCookiesFromUrl(const QList<QNetworkCookie> &, const QUrl &) override { return false; }
};

// The proxies the program's own settings name, else those of the system.
QList<QNetworkProxy> proxiesFor(const QUrl &url) {
  QNetworkProxy application = QNetworkProxy::applicationProxy();
  if (application.type() != QNetworkProxy::NoProxy && application.type() != QNetworkProxy::DefaultProxy)
    return {application};
  return QNetworkProxyFactory::systemProxyForQuery(QNetworkProxyQuery(url));
}

class SettingsProxies : public QNetworkProxyFactory {
 public:
  QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery &query) override { return proxiesFor(query.url()); }
};

bool usesProxy(const QUrl &url) {
  QList<QNetworkProxy> proxies = proxiesFor(url);
  return !proxies.isEmpty() && proxies.first().type() != QNetworkProxy::NoProxy &&
         proxies.first().type() != QNetworkProxy::DefaultProxy;
}

bool isWebScheme(const QUrl &url) {
  return url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
}

QString chainKey(const QUrl &url) {
  return url.adjusted(QUrl::RemoveFragment | QUrl::NormalizePathSegments).toString(QUrl::FullyEncoded);
}

QByteArray hostHeader(const QUrl &url) {
  QString host = url.host(QUrl::FullyEncoded);
  if (host.contains(QLatin1Char(':'))) host = QLatin1Char('[') + host + QLatin1Char(']');
  if (url.port() != -1) host += QLatin1Char(':') + QString::number(url.port());
  return host.toLatin1();
}

LinkState stateOf(int status) {
  if (status >= 200 && status < 300) return LinkState::Reachable;
  if (status == 301 || status == 308) return LinkState::MovedPermanently;
  if (status >= 300 && status < 400) return LinkState::Moved;
  if (status >= 400 && status < 500) return LinkState::ClientError;
  return LinkState::ServerError;
}

LinkState stateOfError(QNetworkReply::NetworkError error, bool tlsFailed) {
  if (tlsFailed) return LinkState::TlsError;
  switch (error) {
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::ProxyNotFoundError:
      return LinkState::NoSuchHost;
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::ProxyConnectionRefusedError:
      return LinkState::Refused;
    case QNetworkReply::SslHandshakeFailedError:
      return LinkState::TlsError;
    default:
      return LinkState::NoAnswer;
  }
}

}  // namespace

LinkChecker::LinkChecker(CheckOptions options, std::shared_ptr<HostResolver> resolver, QObject *parent)
    : QObject(parent), options_(options), resolver_(std::move(resolver)) {
  for (QNetworkAccessManager *manager : {&direct_, &proxied_}) {
    manager->setCookieJar(new NoCookies(manager));
    manager->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    manager->setAutoDeleteReplies(false);
  }
  direct_.setProxy(QNetworkProxy(QNetworkProxy::NoProxy));
  proxied_.setProxyFactory(new SettingsProxies);
}

LinkChecker::~LinkChecker() {
  for (Job &job : jobs_) dropReply(job);
}

void LinkChecker::start(std::vector<std::string> addresses) {
  if (started_) return;
  started_ = true;
  jobs_.resize(addresses.size());
  for (std::size_t i = 0; i < addresses.size(); ++i) {
    Job &job = jobs_[i];
    job.address = std::move(addresses[i]);
    QUrl url(platform::fromAnsi(job.address).trimmed(), QUrl::TolerantMode);
    if (!url.isValid() || !isWebScheme(url) || url.host().isEmpty()) {
      unusable_.push_back(i);
      continue;
    }
    job.url = url.adjusted(QUrl::RemoveFragment);
    job.visited.push_back(chainKey(job.url));
    enqueue(i, false);
  }
  if (jobs_.empty()) {
    QMetaObject::invokeMethod(
        this,
        [this] {
          if (ended_) return;
          ended_ = true;
          emit finished(false);
        },
        Qt::QueuedConnection);
    return;
  }
  QMetaObject::invokeMethod(this, &LinkChecker::pump, Qt::QueuedConnection);
}

void LinkChecker::cancel() {
  if (!started_ || ended_) return;
  ended_ = true;
  for (Job &job : jobs_) {
    dropReply(job);
    dropTimer(job);
    job.finished = true;
  }
  hosts_.clear();
  readyHosts_.clear();
  unusable_.clear();
  active_ = 0;
  emit finished(true);
}

void LinkChecker::enqueue(std::size_t index, bool front) {
  Job &job = jobs_[index];
  job.hostKey = job.url.host().toLower();
  Host &host = hosts_[job.hostKey];
  if (host.silent) return finish(index, LinkState::NoAnswer, CheckNote::HostSilent);
  if (front)
    host.queue.push_front(index);
  else
    host.queue.push_back(index);
  if (!host.inReady && mayStart(host)) {
    host.inReady = true;
    readyHosts_.push_back(job.hostKey);
  }
}

bool LinkChecker::mayStart(const Host &host) const {
  // A host gets its second request once it has answered one: a host that is down then
  // holds one place of the run, not two.
  return host.active < (host.answered ? options_.perHost : 1);
}

void LinkChecker::pump() {
  if (pumping_) {
    pumpAgain_ = true;
    return;
  }
  pumping_ = true;
  do {
    pumpAgain_ = false;
    while (!unusable_.empty() && !ended_) {
      std::size_t index = unusable_.back();
      unusable_.pop_back();
      finish(index, LinkState::NotChecked, CheckNote::NotHttp);
    }
    while (!ended_ && active_ < options_.maxParallel && !readyHosts_.empty()) {
      QString key = readyHosts_.front();
      readyHosts_.pop_front();
      Host &host = hosts_[key];
      host.inReady = false;
      while (!host.queue.empty() && jobs_[host.queue.front()].finished) host.queue.pop_front();
      if (host.queue.empty() || !mayStart(host)) continue;
      std::size_t index = host.queue.front();
      host.queue.pop_front();
      startStep(index, key);
      if (!host.queue.empty() && !host.inReady && mayStart(host)) {
        host.inReady = true;
        readyHosts_.push_back(key);
      }
    }
  } while (pumpAgain_ && !ended_);
  pumping_ = false;
}

void LinkChecker::startStep(std::size_t index, const QString &key) {
  Job &job = jobs_[index];
  Host &host = hosts_[key];
  job.holdsSlot = true;
  ++active_;
  ++host.active;
  if (!job.deadline) {
    // The limit holds for the whole address: its lookup, a second try with GET, redirects.
    job.deadline = std::make_unique<QTimer>();
    job.deadline->setSingleShot(true);
    connect(job.deadline.get(), &QTimer::timeout, this, [this, index] { onDeadline(index); });
    job.deadline->start(options_.timeLimitMs);
  }
  if (host.lookup == Host::Lookup::Done) return proceed(index);
  host.waiting.push_back(index);
  if (host.lookup == Host::Lookup::Pending) return;
  host.lookup = Host::Lookup::Pending;
  QHostAddress literal;
  if (literal.setAddress(job.url.host())) {
    host.addresses = {literal};
    host.lookup = Host::Lookup::Done;
    return onResolved(key);
  }
  resolver_->resolve(job.url.host(), this, [this, key](const QList<QHostAddress> &addresses) {
    auto it = hosts_.find(key);
    if (it == hosts_.end() || ended_) return;
    it->second.addresses = addresses;
    it->second.lookup = Host::Lookup::Done;
    onResolved(key);
  });
}

void LinkChecker::onResolved(const QString &key) {
  std::vector<std::size_t> waiting;
  waiting.swap(hosts_[key].waiting);
  for (std::size_t index : waiting)
    if (!jobs_[index].finished && jobs_[index].holdsSlot) proceed(index);
  pump();
}

void LinkChecker::proceed(std::size_t index) {
  Job &job = jobs_[index];
  const QList<QHostAddress> &addresses = hosts_[job.hostKey].addresses;
  const bool proxy = usesProxy(job.url);
  if (addresses.isEmpty()) {
    // Where a proxy is set, it may know hosts that the local resolver does not.
    if (proxy) return send(index, QHostAddress(), false);
    return finish(index, LinkState::NoSuchHost);
  }
  if (!options_.allowLocal && std::any_of(addresses.begin(), addresses.end(), isLocalAddress))
    return finish(index, LinkState::NotChecked, CheckNote::PrivateHost);
  auto v4 = std::find_if(addresses.begin(), addresses.end(),
                         [](const QHostAddress &a) { return a.protocol() == QAbstractSocket::IPv4Protocol; });
  send(index, v4 != addresses.end() ? *v4 : addresses.first(), !proxy);
}

void LinkChecker::send(std::size_t index, const QHostAddress &address, bool direct) {
  Job &job = jobs_[index];
  QNetworkRequest request;
  if (direct) {
    // To the address that was looked at; the name goes in the Host header and is the one
    // the server's certificate must carry.
    QUrl connectTo = job.url;
    connectTo.setHost(address.toString());
    request.setUrl(connectTo);
    request.setRawHeader("Host", hostHeader(job.url));
    request.setPeerVerifyName(job.url.host());
  } else {
    request.setUrl(job.url);
  }
  request.setRawHeader("User-Agent", "Linkorb/1.3 (Adresspruefung)");
  request.setRawHeader("Accept", "*/*");
  request.setRawHeader("Connection", "close");
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
  request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
  request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
  request.setAttribute(QNetworkRequest::AuthenticationReuseAttribute, QNetworkRequest::Manual);
  request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
  request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
  // HTTP/2 would name the server by the address connected to instead of the Host header.
  request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
  QNetworkAccessManager &manager = direct ? direct_ : proxied_;
  QNetworkReply *reply = job.head ? manager.head(request) : manager.get(request);
  reply->setReadBufferSize(options_.bodyLimit);
  job.reply = reply;
  job.tlsFailed = false;
  connect(reply, &QNetworkReply::sslErrors, this, [this, index] { jobs_[index].tlsFailed = true; });
  auto answered = [this, index, reply] {
    QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid()) onAnswer(index, status.toInt(), reply->rawHeader("Location"));
  };
  // The head of the answer is all a check needs: the rest is not read.
  connect(reply, &QNetworkReply::metaDataChanged, this, answered);
  connect(reply, &QNetworkReply::finished, this, [this, index] { onReplyEnded(index); });
}

void LinkChecker::onReplyEnded(std::size_t index) {
  Job &job = jobs_[index];
  QNetworkReply *reply = job.reply;
  if (!reply) return;
  QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
  if (status.isValid()) return onAnswer(index, status.toInt(), reply->rawHeader("Location"));
  const LinkState state = stateOfError(reply->error(), job.tlsFailed);
  finish(index, state);
}

void LinkChecker::onAnswer(std::size_t index, int status, const QByteArray &location) {
  Job &job = jobs_[index];
  Host &host = hosts_[job.hostKey];
  if (!host.answered) {
    host.answered = true;
    if (!host.queue.empty() && !host.inReady) {
      host.inReady = true;
      readyHosts_.push_back(job.hostKey);
    }
  }
  dropReply(job);
  if (job.head && (status == 405 || status == 501)) {
    // The server refuses HEAD: the same address once more with GET.
    job.head = false;
    releaseStep(index);
    enqueue(index, true);
    return pump();
  }
  const bool redirect = status >= 300 && status < 400 && !location.isEmpty();
  if (!redirect) {
    LinkState state = stateOf(status);
    std::string target;
    if (job.redirects > 0 && state == LinkState::Reachable) {
      state = job.allPermanent ? LinkState::MovedPermanently : LinkState::Moved;
      target = job.url.toString(QUrl::FullyEncoded).toStdString();
    }
    return finish(index, state, CheckNote::None, status, target);
  }
  const bool permanent = status == 301 || status == 308;
  const LinkState stopped = job.allPermanent && permanent ? LinkState::MovedPermanently : LinkState::Moved;
  QUrl next = job.url.resolved(QUrl::fromEncoded(location, QUrl::TolerantMode)).adjusted(QUrl::RemoveFragment);
  if (!next.isValid() || !isWebScheme(next) || next.host().isEmpty())
    return finish(index, stopped, CheckNote::RedirectScheme, status);
  if (job.redirects >= options_.maxRedirects) return finish(index, stopped, CheckNote::TooManyRedirects, status);
  QString key = chainKey(next);
  if (std::find(job.visited.begin(), job.visited.end(), key) != job.visited.end())
    return finish(index, stopped, CheckNote::RedirectLoop, status);
  job.visited.push_back(key);
  ++job.redirects;
  job.allPermanent = job.allPermanent && permanent;
  job.url = next;
  job.head = true;
  releaseStep(index);
  enqueue(index, true);
  pump();
}

void LinkChecker::onDeadline(std::size_t index) {
  Job &job = jobs_[index];
  if (job.finished) return;
  Host &host = hosts_[job.hostKey];
  const bool waitedOnHost = job.reply != nullptr;
  dropReply(job);
  if (waitedOnHost && !host.answered) {
    host.silent = true;
    silence(host);
  }
  finish(index, LinkState::NoAnswer);
}

void LinkChecker::silence(Host &host) {
  // A host that let a request run into the time limit without ever answering is taken as
  // down: the addresses still waiting for it are not tried, rather than each waiting out
  // its own limit while holding a place that others could use.
  std::deque<std::size_t> waiting;
  waiting.swap(host.queue);
  for (std::size_t index : waiting)
    if (!jobs_[index].finished && !ended_) finish(index, LinkState::NoAnswer, CheckNote::HostSilent);
}

void LinkChecker::dropReply(Job &job) {
  if (!job.reply) return;
  QNetworkReply *reply = job.reply;
  job.reply = nullptr;
  disconnect(reply, nullptr, this, nullptr);
  // Aborted once the reply has finished emitting what it emits now (an answer's head
  // comes with its error status right behind it).
  QMetaObject::invokeMethod(
      reply,
      [reply] {
        reply->abort();
        reply->deleteLater();
      },
      Qt::QueuedConnection);
}

void LinkChecker::dropTimer(Job &job) {
  if (!job.deadline) return;
  // The timer may be the one whose signal runs at this moment.
  job.deadline->stop();
  job.deadline.release()->deleteLater();
}

void LinkChecker::releaseStep(std::size_t index) {
  Job &job = jobs_[index];
  if (!job.holdsSlot) return;
  job.holdsSlot = false;
  --active_;
  Host &host = hosts_[job.hostKey];
  --host.active;
  if (!host.queue.empty() && !host.inReady && mayStart(host)) {
    host.inReady = true;
    readyHosts_.push_back(job.hostKey);
  }
}

void LinkChecker::finish(std::size_t index, LinkState state, CheckNote note, int status, std::string target) {
  Job &job = jobs_[index];
  if (job.finished || ended_) return;
  dropReply(job);
  releaseStep(index);
  job.finished = true;
  dropTimer(job);
  job.url = QUrl();
  job.visited = {};
  CheckRecord record;
  record.state = state;
  record.note = note;
  record.httpStatus = status;
  record.target = std::move(target);
  QDateTime now = QDateTime::currentDateTimeUtc();
  record.checkedAt = now.addMSecs(-now.time().msec());
  ++doneCount_;
  emit checked(index, record);
  if (ended_) return;  // cancelled by a receiver
  if (doneCount_ == jobs_.size()) {
    ended_ = true;
    emit finished(false);
    return;
  }
  pump();
}

}  // namespace linkcheck
