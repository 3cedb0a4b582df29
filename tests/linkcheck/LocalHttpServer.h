#pragma once
// A small HTTP server for the address check's tests and benchmark, on loopback addresses
// of this machine only. Each path answers as its route says: a status with headers, no
// answer at all, a closed connection, or a body without end. It records every request
// and how many ran at once, in all and per Host header.
#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QMap>
#include <QObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace testing_support {

struct HttpRequest {
  QByteArray method, target, host;       // target as the request line has it
  QMap<QByteArray, QByteArray> headers;  // names in lower case
};

struct HttpAnswer {
  enum Kind { Normal, Hang, Close, Endless } kind = Normal;
  int status = 200;
  QList<QPair<QByteArray, QByteArray>> headers;
  QByteArray body;
};

class LocalHttpServer : public QObject {
 public:
  using Route = std::function<HttpAnswer(const HttpRequest &)>;

  // Listens on each of the addresses (all loopback) at a port of its own; the first one is
  // 127.0.0.1 unless given.
  explicit LocalHttpServer(const QList<QHostAddress> &addresses = {QHostAddress(QHostAddress::LocalHost)});
  ~LocalHttpServer() override;

  quint16 port(int listener = 0) const { return servers_[std::size_t(listener)]->serverPort(); }
  int listeners() const { return int(servers_.size()); }
  // The route of a path (without the query); unknown paths answer 404.
  void route(const QByteArray &path, Route route) { routes_[path] = std::move(route); }
  void route(const QByteArray &path, HttpAnswer answer) {
    routes_[path] = [answer](const HttpRequest &) { return answer; };
  }
  // Each answer waits this long, so that requests overlap.
  void setDelay(int ms) { delayMs_ = ms; }
  // Whether requests() keeps every request (a long benchmark keeps none).
  void setRecording(bool on) { recording_ = on; }

  const std::vector<HttpRequest> &requests() const { return requests_; }
  int requestsTo(const QByteArray &path) const;
  int mostAtOnce() const { return mostAtOnce_; }
  int mostAtOnceForOneHost() const { return mostPerHost_; }
  std::size_t bytesSentOnEndless() const { return endlessBytes_; }

 private:
  struct Connection {
    QByteArray buffer;
    bool answered = false;
    bool counted = false;
    QByteArray host;
  };
  void onConnection(QTcpServer *server);
  void onData(QTcpSocket *socket);
  void answer(QTcpSocket *socket, const HttpRequest &request);
  void uncount(QTcpSocket *socket);

  std::vector<std::unique_ptr<QTcpServer>> servers_;
  std::map<QByteArray, Route> routes_;
  std::map<QTcpSocket *, Connection> connections_;
  std::vector<HttpRequest> requests_;
  std::map<QByteArray, int> perHost_;
  int delayMs_ = 0;
  bool recording_ = true;
  int atOnce_ = 0, mostAtOnce_ = 0, mostPerHost_ = 0;
  std::size_t endlessBytes_ = 0;
};

// A redirect answer.
HttpAnswer redirect(int status, const QByteArray &location);
// A port on 127.0.0.1 where nothing listens.
quint16 closedPort();

}  // namespace testing_support
