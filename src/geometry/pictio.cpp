#include "geometry/pictio.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <new>

#include "geometry/messages.h"
#include "geometry/graphics.h"
#include "geometry/heapcheck.h"
#include "platform/bytes.h"

namespace {

int readFully(int fd, unsigned char* dst, int n) {
  int got = 0;
  while (got < n) {
    ssize_t r = ::read(fd, dst + got, static_cast<std::size_t>(n - got));
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) break;
    got += static_cast<int>(r);
  }
  return got;
}

}  // namespace

pictIO::pictIO() {
  buffer = cHeapNew(new (std::nothrow) unsigned char[kBufferSize], 26);
  if (!buffer) capacity = -1;
}

pictIO::~pictIO() {
  close();
  cHeapDeleteArray(buffer);
}

int pictIO::open(const char* name, int mode, int kind) {
  close();
  count = position = 0;
  written = 0;
  writeFailed_ = false;
  if (buffer) capacity = kBufferSize;
  if (!name) return -1;
  std::error_code ec;
  std::filesystem::path full = std::filesystem::absolute(name, ec);
  pathName = ec ? std::string(name) : full.string();
  const char* path = pathName.c_str();
  if (kind != 0 && kind != 1) {
    if (mode == 3) return ::access(path, F_OK) == 0 ? 0 : -1;
    if (mode == 5) return ::unlink(path) == 0 ? 0 : -1;
  }
  int flags;
  switch (mode) {
    case 0: flags = O_RDONLY; break;
    case 1: flags = O_WRONLY | O_CREAT; break;
    case 2: flags = O_RDWR; break;
    case 4: flags = O_RDWR | O_CREAT | O_TRUNC; break;
    default: return -1;
  }
  handle = ::open(path, flags | O_CLOEXEC, 0666);
  readOnly = mode == 0;
  return handle;
}

void pictIO::close() {
  flush();
  dropBehind();
  if (handle >= 0) ::close(handle);
  handle = -1;
  ahead.clear();
  aheadAt = 0;
}

int pictIO::flush() {
  if (pending == 0) return 0;
  std::size_t done = 0;
  while (handle >= 0 && done < pending) {
    ssize_t w = ::write(handle, behind.get() + done, pending - done);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) break;
    done += static_cast<std::size_t>(w);
  }
  const bool ok = done == pending;
  pending = 0;
  if (!ok) writeFailed_ = true;
  return ok ? 0 : -1;
}

// Puts the file position back where the record buffer's reads left it, as if nothing had been
// read ahead, so a write or a relative seek lands where it always did.
void pictIO::dropReadAhead() {
  const std::size_t unread = ahead.size() - aheadAt;
  if (unread > 0 && handle >= 0) ::lseek(handle, -static_cast<off_t>(unread), SEEK_CUR);
  ahead.clear();
  aheadAt = 0;
}

bool pictIO::aheadHas(std::size_t n) {
  const std::size_t have = ahead.size() - aheadAt;
  if (have >= n) return true;
  if (handle < 0) return false;
  // What is left moves to the front and the block is filled up behind it, so a record that
  // straddles two blocks still lies whole in one.
  if (have > 0 && aheadAt > 0) std::memmove(ahead.data(), ahead.data() + aheadAt, have);
  ahead.resize(kBlock);
  aheadAt = 0;
  const int r = readFully(handle, ahead.data() + have, kBlock - static_cast<int>(have));
  ahead.resize(have + static_cast<std::size_t>(r > 0 ? r : 0));
  return ahead.size() >= n;
}

int pictIO::readRaw(unsigned char* dst, int n) {
  if (handle < 0 || n <= 0) return 0;
  flush();
  int got = 0;
  while (got < n) {
    if (aheadAt < ahead.size()) {
      const int k = static_cast<int>(std::min<std::size_t>(ahead.size() - aheadAt, static_cast<std::size_t>(n - got)));
      std::memcpy(dst + got, ahead.data() + aheadAt, static_cast<std::size_t>(k));
      aheadAt += static_cast<std::size_t>(k);
      got += k;
      continue;
    }
    if (n - got >= kBlock) return got + readFully(handle, dst + got, n - got);
    ahead.resize(kBlock);
    const int r = readFully(handle, ahead.data(), kBlock);
    ahead.resize(static_cast<std::size_t>(r));
    aheadAt = 0;
    if (r == 0) break;
  }
  return got;
}

long pictIO::lseek(long offset, int whence) {
  count = position = 0;
  written = 0;
  if (handle < 0) return -1;
  flush();
  dropReadAhead();
  int w = whence == 1 ? SEEK_CUR : whence == 2 ? SEEK_END : SEEK_SET;
  return static_cast<long>(::lseek(handle, offset, w));
}

int pictIO::readAt(long offset, unsigned char* dst, int n) {
  if (handle < 0 || n <= 0 || !dst || offset < 0 || flush() < 0) return 0;
  int got = 0;
  while (got < n) {
    const ssize_t r = ::pread(handle, dst + got, static_cast<std::size_t>(n - got), static_cast<off_t>(offset + got));
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) break;
    got += static_cast<int>(r);
  }
  return got;
}

int pictIO::writeAt(long offset, const char* data, int n) {
  if (handle < 0 || n < 0 || !data || offset < 0 || flush() < 0) {
    writeFailed_ = true;
    return -1;
  }
  // What was read ahead may cover the bytes written.
  dropReadAhead();
  int done = 0;
  while (done < n) {
    const ssize_t w = ::pwrite(handle, data + done, static_cast<std::size_t>(n - done), static_cast<off_t>(offset + done));
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) {
      writeFailed_ = true;
      return -1;
    }
    done += static_cast<int>(w);
  }
  return n;
}

long pictIO::rtell() {
  if (handle < 0) return -1;
  flush();
  long at = static_cast<long>(::lseek(handle, 0, SEEK_CUR));
  return at - static_cast<long>(ahead.size() - aheadAt) - (count - position);
}

void pictIO::fail(int message) {
  if (capacity >= 0) userErr2(message);
  capacity = -1;
}

// Reads into the buffer from offset at to its end; count becomes at plus what came.
int pictIO::fill(int at) {
  int got = handle >= 0 ? readRaw(buffer + at, kBufferSize - at) : 0;
  count = at + got;
  return got;
}

unsigned char* pictIO::readRecord(int& length) {
  length = 0;
  if (capacity < 0 || !buffer) return nullptr;
  int unread = count - position;
  if (unread == 0 && readOnly) {
    // A record that lies whole in the block read ahead is handed out where it lies: copying each
    // into the record buffer first cost as much as reading the file. Only a stream that cannot be
    // written does so: a write after reading lands where the record buffer's reads left the file,
    // which this way would be elsewhere. Anything odd (a bad length,
    // a file that ends inside the record) goes the buffer's way below, which reports it.
    // Most records lie whole in the block as it is: one look at what it holds serves both the
    // length word and the record, and the block is read further only when that falls short.
    std::size_t have = ahead.size() - aheadAt;
    if (have < 2 && aheadHas(2)) have = ahead.size() - aheadAt;
    if (have >= 2) {
      unsigned char* rec = ahead.data() + aheadAt;
      const int len = plat::i16At(rec);
      if (len == 0) {
        aheadAt += 2;
        return nullptr;
      }
      if (len >= kMinRecord && len <= capacity) {
        if (have < static_cast<std::size_t>(len) && aheadHas(static_cast<std::size_t>(len)))
          rec = ahead.data() + aheadAt;  // the block moved what was left to its front
        if (ahead.size() - aheadAt >= static_cast<std::size_t>(len)) {
          aheadAt += static_cast<std::size_t>(len);
          length = len;
          return rec;
        }
      }
    }
  }
  if (unread < 2) {
    // The length word itself may straddle the end of what the buffer holds.
    if (unread > 0) std::memmove(buffer, buffer + position, static_cast<std::size_t>(unread));
    position = 0;
    int got = fill(unread > 0 ? unread : 0);
    if (got == 0 || count < 2) {
      fail(4601);
      return nullptr;
    }
  }
  int len = plat::i16At(buffer + position);
  if (len == 0) {
    position += 2;
    return nullptr;
  }
  if (len < kMinRecord || len > capacity) {
    fail(4602);
    return nullptr;
  }
  if (len >= capacity - position - 1) {
    int moved = count - position;
    std::memmove(buffer, buffer + position, static_cast<std::size_t>(moved));
    position = 0;
    fill(moved);
  }
  if (len > count - position) {
    fail(4601);  // the file ends inside this record
    return nullptr;
  }
  unsigned char* rec = buffer + position;
  position += len;
  length = len;
  return rec;
}

char* pictIO::readText(char* line, int max) {
  if (capacity < 0 || !buffer) return nullptr;
  // When the file ends, the data is closed with a newline so that its last line counts.
  auto endData = [this]() {
    if (count > 0 && count < kBufferSize && buffer[count - 1] != '\n') buffer[count++] = '\n';
  };
  if (position >= count) {
    position = 0;
    fill(0);
    if (count < kBufferSize) endData();
    if (count == 0) return nullptr;
  }
  for (;;) {
    int end = position;
    while (end < count && buffer[end] != '\n' && buffer[end] != 0) ++end;
    if (end < count) {
      int n = end - position;
      if (n > 0 && buffer[position + n - 1] == '\r') --n;
      while (n > 0 && buffer[position + n - 1] == ' ') --n;
      if (max > 0 && line) {
        int k = n < max - 1 ? n : max - 1;
        std::memcpy(line, buffer + position, static_cast<std::size_t>(k));
        line[k] = 0;
      }
      char* start = reinterpret_cast<char*>(buffer + position);
      position = end + 1;
      // The caller's copy is zero-ended; the line in the buffer is not.
      return max > 0 && line ? line : start;
    }
    if (position == 0) {
      fail(4605);  // a line longer than the whole buffer
      return nullptr;
    }
    int moved = count - position;
    std::memmove(buffer, buffer + position, static_cast<std::size_t>(moved));
    position = 0;
    int got = fill(moved);
    if (count < kBufferSize) endData();
    if (got == 0 && moved == 0) return nullptr;
  }
}

int pictIO::read(char* dst, int n) {
  if (handle < 0 || n <= 0 || !dst) return 0;
  return readRaw(reinterpret_cast<unsigned char*>(dst), n);
}

int pictIO::read(int n) {
  if (!buffer || n <= 0) return 0;
  if (n > kBufferSize) n = kBufferSize;
  return read(reinterpret_cast<char*>(buffer), n);
}

int pictIO::writeRaw(const char* data, int n) {
  if (handle < 0) {
    writeFailed_ = true;
    return -1;
  }
  if (n <= 0) return 0;
  if (!ahead.empty()) dropReadAhead();
  if (pending + static_cast<std::size_t>(n) > static_cast<std::size_t>(kWriteBlock)) flush();
  if (n >= kWriteBlock) {
    // Larger than a block: straight to the file.
    int done = 0;
    while (done < n) {
      ssize_t w = ::write(handle, data + done, static_cast<std::size_t>(n - done));
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) {
        writeFailed_ = true;
        written += done;
        return -1;
      }
      done += static_cast<int>(w);
    }
    written += done;
    return done;
  }
  makeBehind();
  std::memcpy(behind.get() + pending, data, static_cast<std::size_t>(n));
  pending += static_cast<std::size_t>(n);
  written += n;
  return n;
}

namespace {
// The block of the last stream that wrote, kept for the next: its pages stay mapped, where a new
// block of its size would take a fault on each of them again at each save.
thread_local std::unique_ptr<unsigned char[]> spareBehind;
}  // namespace

void pictIO::makeBehind() {
  if (behind) return;
  behind = spareBehind ? std::move(spareBehind) : std::unique_ptr<unsigned char[]>(new unsigned char[kWriteBlock]);
  behindRoom = kWriteBlock;
}

void pictIO::dropBehind() {
  pending = 0;
  behindRoom = 0;
  if (behind && !spareBehind) spareBehind = std::move(behind);
  behind.reset();
}

unsigned char* pictIO::writeSpaceSlow(int n) {
  if (n < 0 || handle < 0) {
    writeFailed_ = true;
    return nullptr;
  }
  if (n > kMaxWrite) {
    error(12224);  // as write says it of a record that could never be read back
    writeFailed_ = true;
    return nullptr;
  }
  if (!ahead.empty()) dropReadAhead();
  if (pending + static_cast<std::size_t>(n) > static_cast<std::size_t>(kWriteBlock)) flush();
  makeBehind();
  unsigned char* at = behind.get() + pending;
  pending += static_cast<std::size_t>(n);
  written += n;
  return at;
}

int pictIO::write(int n) {
  if (!buffer) {
    writeFailed_ = true;
    return -1;
  }
  return write(reinterpret_cast<const char*>(buffer), n);
}

int pictIO::write(const char* data, int n) {
  if (n < 0 || !data) {
    writeFailed_ = true;
    return -1;
  }
  if (n > kMaxWrite) {
    // Such a record could never be read back: the save must fail rather than store it.
    error(12224);
    writeFailed_ = true;
    return -1;
  }
  return writeRaw(data, n);
}

int pictIO::writeChunks(const char* data, std::size_t n) {
  for (std::size_t at = 0; at < n;) {
    const std::size_t part = n - at < static_cast<std::size_t>(kMaxWrite) ? n - at : kMaxWrite;
    if (write(data + at, static_cast<int>(part)) < 0) return -1;
    at += part;
  }
  return 0;
}

int pictIO::write(const char* text) {
  if (!text) return 0;
  return writeRaw(text, static_cast<int>(std::strlen(text)));
}

const char* pictIO::getFname() const {
  std::size_t slash = pathName.find_last_of('/');
  return pathName.c_str() + (slash == std::string::npos ? 0 : slash + 1);
}

std::string backupName(const std::string& path) {
  std::size_t slash = path.find_last_of('/');
  std::size_t base = slash == std::string::npos ? 0 : slash + 1;
  std::size_t dot = path.find_last_of('.');
  if (dot == std::string::npos || dot < base) dot = path.size();
  std::string ext = dot < path.size() ? path.substr(dot + 1) : std::string();
  auto likeCase = [](char put, char replaced) {
    return std::islower(static_cast<unsigned char>(replaced)) ? static_cast<char>(std::tolower(put)) : put;
  };
  if (ext.size() == 3 && std::isdigit(static_cast<unsigned char>(ext[2]))) {
    std::string out = path;
    out[dot + 2] = likeCase('B', ext[1]);
    return out;
  }
  std::string out = path.substr(0, dot) + ".";
  const char pbk[] = "PBK";
  for (int i = 0; i < 3; ++i) out += i < static_cast<int>(ext.size()) ? likeCase(pbk[i], ext[i]) : pbk[i];
  return out;
}

int pictIO::makePBK() {
  std::string backup = backupName(pathName);
  if (backup == pathName) {
    // The file is itself a backup: renaming it onto its own name would only destroy it.
    userErr2(4606, getFname());
    return -1;
  }
  // The rename replaces an older backup in one step: there is no moment without one.
  return ::rename(pathName.c_str(), backup.c_str()) == 0 ? 0 : -1;
}

std::string programFile(const char* name) {
  std::string dir = cG ? cG->progDir : std::string();
  if (!dir.empty() && dir.back() != '/') dir += '/';
  std::error_code ec;
  std::filesystem::path where = dir.empty() ? std::filesystem::path(".") : std::filesystem::path(dir);
  for (std::filesystem::directory_iterator it(where, ec), end; !ec && it != end; it.increment(ec)) {
    std::string entry = it->path().filename().string();
    if (entry.size() != std::strlen(name)) continue;
    bool same = true;
    for (std::size_t i = 0; i < entry.size() && same; ++i)
      same = std::tolower(static_cast<unsigned char>(entry[i])) == std::tolower(static_cast<unsigned char>(name[i]));
    if (same) return dir + entry;
  }
  return dir + name;
}
