#pragma once
// The one file stream of the program. Program files are sequences of records framed by a 16-bit
// length that counts itself (a 0 length ends a section), read through a 2048-byte buffer in which
// writers also compose their records; the message file and build scripts are read as text lines.
// Reading never trusts the file: a damaged length or a file that ends inside a record is reported
// once and the stream then stays failed, so a reader sees the end and never reads past its data.
// Below the record buffer the file is read ahead and written behind in large blocks, so a file of
// many small records costs a few system calls, and a record read is handed out from the block
// when it lies whole in it (like any record, it stays valid until the next read); what is written waits in memory until the block is
// full or the stream is flushed, positioned, read, asked whether a write failed, or closed.
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

class pictIO {
 public:
  static constexpr int kBufferSize = 2048;
  static constexpr int kMaxWrite = 2036;  // the most one write may send, so the record reads back
  static constexpr int kMinRecord = 4;    // a length word and a class code
  // What is written waits in a block of this size: the file of most plans is composed whole
  // before it is sent in one write. Sending it in many smaller writes between the records cost a
  // save a quarter more than the same writes made back to back.
  static constexpr int kWriteBlock = 1 << 20;

  pictIO();
  ~pictIO();
  pictIO(const pictIO&) = delete;
  pictIO& operator=(const pictIO&) = delete;

  // Modes: 0 read, 1 write, 2 read and write, 3 test for existence, 4 create (truncating),
  // 5 delete. Kinds 0 and 1 are the plain file handles; modes 3 and 5 go with any other kind.
  int open(const char* name, int mode, int kind);
  // Sends what waits to be written, then closes; a failed send leaves writeFailed() set.
  void close();
  // Sends what waits to be written to the file (before syncing it, say); 0, or -1 when it failed.
  int flush();
  long lseek(long offset, int whence);
  // n bytes read at offset of the file, or written there, after what waits to be written is
  // sent, the stream's own place left as it is: a save puts its length into its header so. readAt
  // gives how many bytes it read; writeAt gives n, or -1 with the write-failed flag set.
  int readAt(long offset, unsigned char* dst, int n);
  int writeAt(long offset, const char* data, int n);
  long rtell();
  long fileSize() const { return written; }

  // The next record, framing included; null at the end of a section or when the stream failed.
  // A record that lies whole in the block read ahead of a read-only stream is handed out here
  // with one look at the block; everything else (the end of a section or of the block, a length
  // that is not sound, a stream that also writes) goes the checked way of readRecord.
  unsigned char* readnext(int& length) {
    const std::size_t have = ahead.size() - aheadAt;
    if (readOnly && count == position && capacity >= 0 && have >= 2) {
      unsigned char* rec = ahead.data() + aheadAt;
      const int len = static_cast<std::int16_t>(rec[0] | (rec[1] << 8));
      if (len >= kMinRecord && len <= capacity && have >= static_cast<std::size_t>(len)) {
        aheadAt += static_cast<std::size_t>(len);
        length = len;
        return rec;
      }
    }
    return readRecord(length);
  }
  // The next line, cut to max - 1 characters and zero-ended in line; null at the end of the file.
  char* readText(char* line, int max);
  int read(char* dst, int n);
  int read(int n);

  // Writes report failure with -1 and leave the stream's write-failed flag set, so a save that
  // went wrong anywhere can say so when it ends.
  int write(int n);
  int write(const char* data, int n);
  int write(const char* text);
  // Bytes of any length, sent as writes of at most kMaxWrite: 0, or -1 at the first that failed.
  int writeChunks(const char* data, std::size_t n);
  // Room for a record of n bytes, handed out in the block written behind, so that a writer may
  // compose the record where it is sent from: the n bytes count as written at once, and the caller
  // fills every one of them before the stream is used again. The block is sent first when it
  // lacks the room. Null, with the write-failed flag set, where write would refuse n bytes (above
  // kMaxWrite, said so as write says it) or the file is not open.
  unsigned char* writeSpace(int n) {
    if (handle >= 0 && n >= 0 && n <= kMaxWrite && ahead.empty() &&
        pending + static_cast<std::size_t>(n) <= behindRoom) {
      unsigned char* at = behind.get() + pending;
      pending += static_cast<std::size_t>(n);
      written += n;
      return at;
    }
    return writeSpaceSlow(n);
  }

  int makePBK();
  const char* getFname() const;

  bool isOpen() const { return handle >= 0; }
  bool failed() const { return capacity < 0; }     // a bad record was met; reads stay at the end
  // Sends what waits to be written first, so a failure anywhere in the file shows here.
  bool writeFailed() {
    flush();
    return writeFailed_;
  }
  unsigned char* data() { return buffer; }

  // The full path of the file; the file dialogs set it before opening.
  std::string pathName;

 private:
  int fill(int at);
  unsigned char* readRecord(int& length);
  void fail(int message);
  int writeRaw(const char* data, int n);
  unsigned char* writeSpaceSlow(int n);
  int readRaw(unsigned char* dst, int n);
  void dropReadAhead();
  // At least n bytes wait in the block read ahead, reading more when needed; false at the end.
  bool aheadHas(std::size_t n);

  static constexpr int kBlock = 65536;  // the size of a block read ahead
  // A block is read into as soon as it grows: zeroing it first would be a second pass over it.
  template <class T>
  struct unzeroed : std::allocator<T> {
    template <class U>
    struct rebind {
      using other = unzeroed<U>;
    };
    unzeroed() = default;
    template <class U>
    unzeroed(const unzeroed<U>&) noexcept {}
    template <class U>
    void construct(U* p) noexcept {
      ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... A>
    void construct(U* p, A&&... a) {
      ::new (static_cast<void*>(p)) U(std::forward<A>(a)...);
    }
  };
  std::vector<unsigned char, unzeroed<unsigned char>> ahead;  // read ahead of the record buffer: [aheadAt, size)
  std::size_t aheadAt = 0;
  // A block's room (behindRoom bytes, none until the first write), of which the first `pending`
  // bytes are written, not yet sent. Not zeroed when made: only what is written is ever sent.
  std::unique_ptr<unsigned char[]> behind;
  std::size_t behindRoom = 0;
  std::size_t pending = 0;
  void makeBehind();
  void dropBehind();  // after the last send: the block goes to the next stream that writes

  int handle = -1;
  unsigned char* buffer = nullptr;
  int capacity = kBufferSize;
  int count = 0;
  int position = 0;
  long written = 0;
  bool writeFailed_ = false;
  bool readOnly = false;  // opened for reading alone
};

// The backup name of a file: an extension of three characters ending in a digit gets "B" as its
// second letter, any other extension becomes ".PBK", a name without one gets ".PBK" appended.
// Only the last path component is looked at; letters put in take the case of the ones replaced.
std::string backupName(const std::string& path);

// A fixed file of the program directory, found without regard to case; the plain name joined to
// the directory when no file matches.
std::string programFile(const char* name);
