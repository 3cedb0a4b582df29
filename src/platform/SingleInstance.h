#pragma once
// One running copy of the program per program directory. A lock file in the directory says
// that a copy runs with it; a local socket, named after the directory's device and inode so
// that every spelling of one directory meets the same one, lets a second start bring the
// running copy to the front.
#include <QString>
#include <functional>
#include <memory>
#include <string>

class QLocalServer;
class QLockFile;

namespace platform {

class SingleInstance {
 public:
  enum class Claim {
    Taken,               // this start runs with the directory
    RaisedRunning,       // another copy runs with it and was asked to come to the front
    RunningUnreachable,  // another copy runs with it where it cannot be asked (another session or user)
  };

  // The lock file's name in the program directory.
  static constexpr const char *LockFileName = ".linkorb.lock";

  explicit SingleInstance(std::string programDirectory);
  ~SingleInstance();  // gives the directory free
  SingleInstance(const SingleInstance &) = delete;
  SingleInstance &operator=(const SingleInstance &) = delete;

  // Takes the directory or knocks at the copy that holds it. A lock left by a copy that
  // died is taken over, also one that died before it wrote its process into the lock. Creates nothing but the lock
  // file, and that only when it is taken.
  Claim claim();

  // From now on a knock of a second start calls `raise`; a knock that came earlier calls
  // it at once.
  void onKnock(std::function<void()> raise);

  // What a second start says when the running copy cannot be reached.
  static QString alreadyRunningMessage(const std::string &programDirectory);

 private:
  bool tryLock(const QString &path);
  Claim knock();
  void listen();
  void takeKnocks();

  std::string dir_;
  QString serverName_;
  QString fallbackLockPath_;
  std::unique_ptr<QLockFile> lock_;
  std::unique_ptr<QLocalServer> server_;
  std::function<void()> raise_;
};

}  // namespace platform
