#pragma once
// Checks addresses over HTTP in the background of the event loop: HEAD first, GET where a
// server refuses HEAD; at most `maxParallel` requests at once and `perHost` per host; a
// time limit per address; redirects followed by hand, up to `maxRedirects` steps and
// within http and https. No cookies are sent or kept, no credentials, no cache, and of an
// answer only its head is read (a body is cut off at `bodyLimit` bytes).
//
// Each host is resolved once per run, and the request goes to exactly the address that was
// looked at: a host that resolves to a private or loopback address is not checked unless
// `allowLocal`. Where the system's (or the application's) proxy settings name a proxy for
// an address, the request goes through it by name, as every other request of the system.
#include "linkcheck/HostResolver.h"
#include "linkcheck/LinkState.h"

#include <QByteArray>
#include <QHash>
#include <QNetworkAccessManager>
#include <QObject>
#include <QUrl>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class QNetworkReply;
class QTimer;

namespace linkcheck {

struct CheckOptions {
  int maxParallel = 32;
  int perHost = 2;
  int timeLimitMs = 10000;
  int maxRedirects = 5;
  qint64 bodyLimit = 4096;
  bool allowLocal = false;
};

class LinkChecker : public QObject {
  Q_OBJECT
 public:
  explicit LinkChecker(CheckOptions options = {}, std::shared_ptr<HostResolver> resolver = HostResolver::standard(),
                       QObject *parent = nullptr);
  ~LinkChecker() override;

  // Checks the addresses (Windows-1252, as the catalogue holds them); the work starts once
  // the event loop runs. One run per checker.
  void start(std::vector<std::string> addresses);
  // Stops every request at once; the addresses not checked yet get no result.
  void cancel();

  bool running() const { return started_ && !ended_; }
  std::size_t total() const { return jobs_.size(); }
  std::size_t done() const { return doneCount_; }
  const std::string &address(std::size_t index) const { return jobs_[index].address; }
  // Requests under way at this moment (for the progress and for tests).
  int requestsRunning() const { return active_; }

 signals:
  // One address is checked. The receiver must not delete the checker here (deleteLater).
  void checked(std::size_t index, const linkcheck::CheckRecord &record);
  // Every address is checked, or the run was cancelled.
  void finished(bool cancelled);

 private:
  struct Job {
    std::string address;
    QUrl url;                      // of the current step
    std::vector<QString> visited;  // the chain so far, to find a loop
    QString hostKey;               // host of the current step
    int redirects = 0;
    bool allPermanent = true;  // every redirect of the chain was 301/308
    bool head = true;
    bool holdsSlot = false;
    bool finished = false;
    bool tlsFailed = false;
    QNetworkReply *reply = nullptr;
    std::unique_ptr<QTimer> deadline;
  };
  struct Host {
    std::deque<std::size_t> queue;  // jobs waiting for a request to this host
    int active = 0;
    bool inReady = false;
    bool answered = false;  // some request to it got an answer in this run
    bool silent = false;    // taken as down: a request ran into the limit before any answer came
    enum class Lookup { None, Pending, Done } lookup = Lookup::None;
    QList<QHostAddress> addresses;
    std::vector<std::size_t> waiting;  // jobs holding a slot until the lookup ends
  };

  void pump();
  bool mayStart(const Host &host) const;
  void enqueue(std::size_t job, bool front);
  void startStep(std::size_t job, const QString &key);
  void onResolved(const QString &key);
  void proceed(std::size_t job);
  void send(std::size_t job, const QHostAddress &address, bool direct);
  void onAnswer(std::size_t job, int status, const QByteArray &location);
  void onReplyEnded(std::size_t job);
  void onDeadline(std::size_t job);
  void releaseStep(std::size_t job);
  void dropReply(Job &job);
  void dropTimer(Job &job);
  void finish(std::size_t job, LinkState state, CheckNote note = CheckNote::None, int status = 0,
              std::string target = {});
  void silence(Host &host);

  CheckOptions options_;
  std::shared_ptr<HostResolver> resolver_;
  QNetworkAccessManager direct_;   // straight to the address that was looked at
  QNetworkAccessManager proxied_;  // through the proxy the settings name, by host name
  std::vector<Job> jobs_;
  std::vector<std::size_t> unusable_;  // addresses that are no http/https address
  struct KeyHash {
    std::size_t operator()(const QString &key) const { return qHash(key); }
  };
  std::unordered_map<QString, Host, KeyHash> hosts_;  // references stay valid as it grows
  std::deque<QString> readyHosts_;
  int active_ = 0;
  std::size_t doneCount_ = 0;
  bool started_ = false;
  bool ended_ = false;
  bool pumping_ = false;
  bool pumpAgain_ = false;
};

}  // namespace linkcheck
