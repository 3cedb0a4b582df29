#include "platform/SingleInstance.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QThread>
#include <cstdio>

namespace platform {
namespace {

// How long a second start tries to reach the copy that holds the lock: that copy listens
// right after taking it, so only a copy in another session stays silent this long.
constexpr int KnockMs = 2000;

// A copy writes its process into its lock file right after making it; a file that still
// names nobody after this long was left by a copy that died in between.
constexpr qint64 NamelessLockMs = 1000;

bool namesNobody(const QString &lockPath) {
  const QFileInfo info(lockPath);
  return info.exists() && info.size() == 0 &&
         info.lastModified().msecsTo(QDateTime::currentDateTime()) >= NamelessLockMs;
}

}  // namespace

SingleInstance::SingleInstance(std::string programDirectory) : dir_(std::move(programDirectory)) {}

SingleInstance::~SingleInstance() {
  server_.reset();
  if (lock_) lock_->unlock();
}

bool SingleInstance::tryLock(const QString &path) {
  lock_ = std::make_unique<QLockFile>(path);
  // A running copy's lock never grows stale by age, however long it runs; one whose
  // process is gone is taken over.
  lock_->setStaleLockTime(0);
  if (lock_->tryLock(0)) return true;
  if (lock_->error() != QLockFile::LockFailedError || !namesNobody(path)) return false;
  return lock_->removeStaleLockFile() && lock_->tryLock(0);
}

SingleInstance::Claim SingleInstance::claim() {
  struct stat identity = {};
  // Without its directory the program cannot run anyway; start-up says why.
  if (::stat(dir_.c_str(), &identity) != 0) return Claim::Taken;
  const QString id =
      QStringLiteral("linkorb-%1-%2").arg(qulonglong(identity.st_dev), 0, 16).arg(qulonglong(identity.st_ino), 0, 16);
  // The socket lies in the user's own runtime directory: only the same user's starts meet it.
  QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (runtime.isEmpty()) runtime = QDir::tempPath() + QStringLiteral("/linkorb-%1").arg(::getuid());
  QDir().mkpath(runtime);
  serverName_ = runtime + QLatin1Char('/') + id;
  fallbackLockPath_ = runtime + QLatin1Char('/') + id + QStringLiteral(".lock");

  if (!tryLock(QString::fromStdString(dir_) + QLatin1String(LockFileName))) {
    if (lock_->error() == QLockFile::LockFailedError) return knock();
    // A directory that takes no new file (a shared installation): the lock stands in the
    // runtime directory, where it keeps at least the same user from a second copy.
    if (!tryLock(fallbackLockPath_)) {
      if (lock_->error() == QLockFile::LockFailedError) return knock();
      lock_.reset();
    }
  }
  listen();
  return Claim::Taken;
}

SingleInstance::Claim SingleInstance::knock() {
  const QString lockPath = lock_->fileName();
  QDeadlineTimer deadline(KnockMs);
  for (;;) {
    QLocalSocket socket;
    socket.connectToServer(serverName_);
    if (socket.waitForConnected(200)) {
      // Being reached is the whole message.
      socket.disconnectFromServer();
      lock_.reset();
      return Claim::RaisedRunning;
    }
    // The running copy may have ended meanwhile.
    if (tryLock(lockPath)) {
      listen();
      return Claim::Taken;
    }
    if (deadline.hasExpired()) break;
    QThread::msleep(50);
  }
  lock_.reset();
  return Claim::RunningUnreachable;
}

void SingleInstance::listen() {
  server_ = std::make_unique<QLocalServer>();
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  // A socket left behind by a copy that died; the lock says no copy uses it now.
  QLocalServer::removeServer(serverName_);
  if (!server_->listen(serverName_)) {
    std::fprintf(stderr, "linkorb: %s: %s\n", serverName_.toLocal8Bit().constData(),
                 server_->errorString().toLocal8Bit().constData());
    return;
  }
  QObject::connect(server_.get(), &QLocalServer::newConnection, server_.get(), [this] { takeKnocks(); });
}

void SingleInstance::onKnock(std::function<void()> raise) {
  raise_ = std::move(raise);
  takeKnocks();
}

void SingleInstance::takeKnocks() {
  if (!server_ || !raise_) return;
  bool knocked = false;
  while (QLocalSocket *socket = server_->nextPendingConnection()) {
    socket->close();
    socket->deleteLater();
    knocked = true;
  }
  if (knocked) raise_();
}

QString SingleInstance::alreadyRunningMessage(const std::string &programDirectory) {
  return QStringLiteral(
             "Linkorb l\u00e4uft bereits mit dem Verzeichnis %1, in einer anderen Sitzung oder unter einem anderen "
             "Benutzer. Beenden Sie Linkorb dort, bevor Sie es hier starten.")
      .arg(QString::fromStdString(programDirectory));
}

}  // namespace platform
