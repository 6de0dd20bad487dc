#!/usr/bin/env python3
"""The real program's "Calcolo" (KCal. x 1.1) and "Inserimento" ("100" into
Ca mg) over a whole archive, on a pseudo-terminal at 80x25, against awk
writing a new file, sqlite3 updating the same rows in one transaction and
the bare fill (the program's access pattern as bare system calls: 64 KB
block reads, one pwrite for the records inside each page of the file and
one for each record across a page's edge, one fsync), alternating, each
run on a fresh copy of the archive made as a first start copies it. A pass is timed from its last key to the last byte of the screen
update that follows it.
  scripts/real_passes.py <mevra> <archive directory> [runs]
Prints the median, minimum and maximum of each, in ms, and the ratios."""
import os, pty, select, shutil, signal, sqlite3, statistics, struct, subprocess, sys, tempfile, time, fcntl, termios

mevra, archive = os.path.abspath(sys.argv[1]), sys.argv[2]
runs = int(sys.argv[3]) if len(sys.argv) > 3 else 7
work = tempfile.mkdtemp(prefix="mevra-passes-")
record_file = "ALIMENTI.QPK"


def copy_as_first_start(target):
    os.makedirs(target)
    for name in ("Descrive.QPK", record_file):
        shutil.copyfile(os.path.join(archive, name), os.path.join(target, name))
        with open(os.path.join(target, name), "rb+") as f:
            os.fsync(f.fileno())


class Program:
    def __init__(self, data):
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            os.environ.update(MEVRA_DATA=data, MEVRA_SOUND="0", TERM="xterm-256color", LANG="C.UTF-8")
            os.execv(mevra, [mevra])
        fcntl.ioctl(self.fd, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
        self.seen = b""

    def read(self, timeout):
        ready, _, _ = select.select([self.fd], [], [], timeout)
        if not ready:
            return None
        try:
            return os.read(self.fd, 65536)
        except OSError:
            return b""

    def wait_for(self, text, limit=20):
        end = time.monotonic() + limit
        while text.encode() not in self.seen:
            chunk = self.read(max(0.0, end - time.monotonic()))
            if chunk is None or chunk == b"":
                raise RuntimeError("no " + text)
            self.seen += chunk
        self.seen = b""

    def quiet(self, seconds=0.3):
        while self.read(seconds):
            pass

    def send(self, keys):
        for k in keys:
            os.write(self.fd, k.encode())
            time.sleep(0.02)

    def timed_last_key(self, key, quiet=0.5):
        self.quiet()
        start = time.monotonic()
        os.write(self.fd, key.encode())
        last = None
        while True:
            chunk = self.read(quiet)
            if not chunk:
                break
            last = time.monotonic()
        if last is None:
            raise RuntimeError("no answer")
        return (last - start) * 1000

    def end(self):
        os.kill(self.pid, signal.SIGTERM)
        os.waitpid(self.pid, 0)
        os.close(self.fd)


def program_pass(keys, n):
    data = os.path.join(work, "data%d" % n)
    copy_as_first_start(data)
    p = Program(data)
    p.wait_for("\033[?1049h")
    p.send("x"); p.wait_for("Esame")
    p.send("e\r"); p.wait_for("Selezione")
    p.send("s\r"); p.wait_for("Nuova")
    p.send("n\r"); p.wait_for("31999")
    p.send(keys); p.wait_for("Confermi")
    took = p.timed_last_key("S")
    p.end()
    shutil.rmtree(data)
    return took


# The bare fill, built here from a few lines of C++.
BARE_FILL = r"""
#include <fcntl.h>
#include <unistd.h>
#include <algorithm>
#include <cstdlib>
#include <cstring>
int main(int, char** argv) {
  const int fd = open(argv[1], O_RDWR);
  const long length = 67, count = atol(argv[2]), inBlock = 65536 / length, page = sysconf(_SC_PAGESIZE);
  static char block[65536];
  for (long record = 0; record < count;) {
    const long first = record;
    const ssize_t got = pread(fd, block, inBlock * length, record * length);
    if (got <= 0) return 1;
    for (long i = 0; i < got / length && record < count; ++i, ++record) {
      char* r = block + i * length;
      std::memcpy(r + 55, "  100", 5);
      std::memcpy(r + 65, "  ", 2);
    }
    // Written back a page of the file at a time, a record across a page's edge alone.
    for (long from = first * length, end = record * length; from < end;) {
      const long to = std::min(end, from + std::max(((from / page + 1) * page - from) / length * length, length));
      if (pwrite(fd, block + (from - first * length), to - from, from) != to - from) return 1;
      from = to;
    }
  }
  return fsync(fd) || close(fd);
}
"""
with open(os.path.join(work, "bare_fill.cpp"), "w") as f:
    f.write(BARE_FILL)
subprocess.run(["c++", "-O2", "-o", os.path.join(work, "bare_fill"), os.path.join(work, "bare_fill.cpp")], check=True)


def bare_fill(n):
    data = os.path.join(work, "bare%d" % n)
    copy_as_first_start(data)
    took = whole("%s %s 31999" % (os.path.join(work, "bare_fill"), os.path.join(data, record_file)))
    shutil.rmtree(data)
    return took


def whole(command):
    start = time.monotonic()
    subprocess.run(command, shell=True, check=True)
    return (time.monotonic() - start) * 1000


rec = os.path.join(archive, record_file)
awk = {
    "calcolo": "awk '{ printf \"%%s%%5.0f%%s\\n\", substr($0, 1, 26), substr($0, 27, 5) * 1.1, substr($0, 32) }' %s > %s/out" % (rec, work),
    "inserimento": "awk '{ print substr($0, 1, 55) \"  100\" substr($0, 61) }' %s > %s/out" % (rec, work),
}
keys = {"calcolo": "c\rSX\rNS1.1\rNS", "inserimento": "i\rS100\rNNNNNNNNSN"}
sql = {"calcolo": "UPDATE alimenti SET kcal = round(kcal * 1.1)", "inserimento": "UPDATE alimenti SET ca = 100"}

# The same rows as a table of every field, loaded once (not timed).
db = os.path.join(work, "a.db")
con = sqlite3.connect(db)
con.execute("CREATE TABLE alimenti (n INTEGER, nome TEXT, unita TEXT, quant REAL, kcal REAL, prot REAL, lip REAL,"
            " glu REAL, fe REAL, ca REAL, usda TEXT)")
places = [(0, 17), (17, 20), (20, 26), (26, 31), (31, 37), (37, 43), (43, 49), (49, 55), (55, 60), (60, 65)]
with open(rec, "rb") as f:
    lines = f.read().split(b"\r\n")[:31999]
con.executemany("INSERT INTO alimenti VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                [(n + 1, *[line[a:b].decode("cp437").strip() for a, b in places]) for n, line in enumerate(lines)])
con.commit()
con.close()


def sqlite_update(statement):
    copy = os.path.join(work, "b.db")
    shutil.copyfile(db, copy)
    with open(copy, "rb+") as f:
        os.fsync(f.fileno())
    return whole("sqlite3 %s 'BEGIN; %s; COMMIT;'" % (copy, statement))


results = {}
for n in range(runs):
    for name in ("calcolo", "inserimento"):
        results.setdefault(name, []).append(program_pass(keys[name], n))
        results.setdefault("awk " + name, []).append(whole(awk[name]))
        results.setdefault("sqlite3 " + name, []).append(sqlite_update(sql[name]))
    results.setdefault("bare fill", []).append(bare_fill(n))
shutil.rmtree(work)
median = {k: statistics.median(v) for k, v in results.items()}
for k, v in results.items():
    print("%-22s %7.1f ms  (%.1f–%.1f)" % (k, median[k], min(v), max(v)))
for name in ("calcolo", "inserimento"):
    print("%s: %.2f x awk, %.2f x sqlite3, %.2f x the bare fill" % (name, median[name] / median["awk " + name],
          median[name] / median["sqlite3 " + name], median[name] / median["bare fill"]))
