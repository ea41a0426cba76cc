"""A private print server for journeys: its own cupsd, one PDF queue, output in a temp folder.

    with PrivateCups() as cups:              # raises CupsUnavailable when it cannot run here
        env = cups.env()                     # CUPS_SERVER, for the program under test
        before = cups.last_job()
        ...                                  # print
        job, pdf = cups.wait_pdf(before)     # the finished file of the next job

    PrivateCups(margin=5) gives the queue an unprintable edge of 5 points on every side of
    every sheet (its driver file says so), as a real printer has one; margin=(left, bottom,
    right, top) gives each side of the upright sheet its own; by default the queue prints on
    the whole sheet.

Nothing of the system's print setup is used or changed, except for one file:
the PDF backend reads its settings only from /etc/cups (compiled in), keyed by the
device address, so the queue gets a unique address and its own settings file there,
removed again on stop (or by the next start, after a journey killed outright).  The
server keeps each job's file (job_file), the document as the program sent it.
Runs as root only: cupsd starts the 0700 backend as root only then.

Also runnable by hand:  python3 private_cups.py  (starts, prints CUPS_SERVER, waits for Enter).
"""

import glob
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from e2e_time import bound

PPD_CANDIDATES = ("/usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd",
                  "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd")
BACKEND = "/usr/lib/cups/backend/cups-pdf"
BACKEND_CONFIG_DIR = "/etc/cups"  # where the backend looks; not configurable
QUEUE = "E2E_PDF"


class CupsUnavailable(RuntimeError):
    """The tools to run a private print server are missing here."""


def _which(name):
    for d in ("/usr/sbin", "/usr/bin", "/sbin", "/bin"):
        p = os.path.join(d, name)
        if os.access(p, os.X_OK):
            return p
    return shutil.which(name)


class PrivateCups:
    def __init__(self, log=print, timeout=20, margin=None):
        self.log = log
        self.timeout = timeout
        self.margin = margin
        self.root = None
        self.proc = None
        self.backend_conf = None
        self.socket = None
        self.out_dir = None
        self._term_handler = False

    # ---- life cycle
    def start(self):
        missing = [n for n in ("cupsd", "lpadmin", "lpstat", "cupsenable", "cupsaccept")
                   if not _which(n)]
        ppd = next((p for p in PPD_CANDIDATES if os.path.exists(p)), None)
        if missing or not ppd or not os.path.exists(BACKEND):
            raise CupsUnavailable("missing %s (apt-get install cups printer-driver-cups-pdf)"
                                  % ", ".join(missing + ([] if ppd else ["cups-pdf PPD"])
                                              + ([] if os.path.exists(BACKEND) else [BACKEND])))
        if os.geteuid() != 0:
            raise CupsUnavailable("the PDF backend runs only under a cupsd started as root")
        if not os.path.isdir(BACKEND_CONFIG_DIR) or not os.access(BACKEND_CONFIG_DIR, os.W_OK):
            raise CupsUnavailable("%s is not writable" % BACKEND_CONFIG_DIR)

        _sweep_stale()
        # A journey killed by its time limit must still stop the server and drop the
        # settings file; the default TERM action would skip every finally.
        if signal.getsignal(signal.SIGTERM) is signal.SIG_DFL:
            signal.signal(signal.SIGTERM, _exit_on_term)
            self._term_handler = True
        # Short path: a Unix socket path is limited to about 100 bytes.
        self.root = tempfile.mkdtemp(prefix="e2e-cups.", dir="/tmp")
        # Filters run as lp and must reach the spool below.
        os.chmod(self.root, 0o755)
        r = self.root
        for d in ("etc", "etc/ppd", "spool", "spool/tmp", "cache", "state", "log", "pdf",
                  "pdfspool"):
            os.makedirs(os.path.join(r, d), exist_ok=True)
        os.chmod(os.path.join(r, "pdf"), 0o755)
        self.socket = os.path.join(r, "cups.sock")
        self.out_dir = os.path.join(r, "pdf")
        with open(os.path.join(r, "etc/cupsd.conf"), "w") as f:
            f.write(_CUPSD_CONF.format(socket=self.socket))
        with open(os.path.join(r, "etc/cups-files.conf"), "w") as f:
            f.write(_FILES_CONF.format(root=r))
        # The backend reads cups-pdf-<address path>.conf; a unique address keeps parallel
        # runs and the system's own queue apart.
        tag = "e2e-%d-%s" % (os.getpid(), os.path.basename(r).split(".")[-1])
        self.backend_conf = os.path.join(BACKEND_CONFIG_DIR, "cups-pdf-%s.conf" % tag)
        with open(self.backend_conf, "w") as f:
            f.write(_BACKEND_CONF.format(root=r))

        cupsd = _which("cupsd")
        self.log("cups: starting private cupsd in", r)
        with open(os.path.join(r, "log/cupsd.out"), "w") as out:
            self.proc = subprocess.Popen(
                [cupsd, "-f", "-c", os.path.join(r, "etc/cupsd.conf"),
                 "-s", os.path.join(r, "etc/cups-files.conf")],
                stdin=subprocess.DEVNULL, stdout=out, stderr=subprocess.STDOUT,
                start_new_session=True)
        run_dir = os.environ.get("E2E_RUN_DIR")
        if run_dir:
            # So run_e2e.sh kills it even if the journey is killed first.
            with open(os.path.join(run_dir, "pgids"), "a") as f:
                f.write("%d\n" % self.proc.pid)
        # lpstat -r exits 0 either way; only its words tell ("is not running").
        self._wait(lambda: os.path.exists(self.socket)
                   and "is running" in self._run("lpstat", "-r", check=False).stdout,
                   "cupsd to answer on " + self.socket)
        if self.margin:
            ppd = _ppd_with_margin(ppd, self.margin, os.path.join(r, "queue.ppd"))
        # The backend takes PostScript only.  Of the converters from PDF, only the cairo one
        # leaves text that reads back (Latin-1 letters; others become unnamed glyphs).
        self._run("lpadmin", "-p", QUEUE, "-E", "-v", "cups-pdf:/" + tag, "-P", ppd,
                  "-D", "E2E PDF", "-o", "printer-error-policy=abort-job",
                  "-o", "pdftops-renderer-default=pdftocairo")
        self._run("cupsenable", QUEUE)
        self._run("cupsaccept", QUEUE)
        self._run("lpadmin", "-d", QUEUE)
        self._wait(lambda: QUEUE in self._run("lpstat", "-d", check=False).stdout,
                   "%s to be the default queue" % QUEUE)
        self.log("cups: queue %s ready, CUPS_SERVER=%s" % (QUEUE, self.socket))
        return self

    def stop(self):
        if self.proc is not None and self.proc.poll() is None:
            try:
                os.killpg(self.proc.pid, signal.SIGTERM)
                self.proc.wait(bound(5))
            except (subprocess.TimeoutExpired, ProcessLookupError):
                try:
                    os.killpg(self.proc.pid, signal.SIGKILL)
                except ProcessLookupError:
                    pass
                self.proc.wait(bound(5))
        self.proc = None
        if self.backend_conf and os.path.exists(self.backend_conf):
            os.unlink(self.backend_conf)
        self.backend_conf = None
        if self.root and os.environ.get("E2E_KEEP") != "1":
            shutil.rmtree(self.root, ignore_errors=True)
        if self._term_handler:
            signal.signal(signal.SIGTERM, signal.SIG_DFL)
            self._term_handler = False

    def save_logs(self, folder):
        """Copies the server's and the backend's logs into folder (for failure artifacts)."""
        if not self.root:
            return
        os.makedirs(folder, exist_ok=True)
        for f in glob.glob(os.path.join(self.root, "log", "*")):
            shutil.copy(f, folder)

    def __enter__(self):
        try:
            return self.start()
        except BaseException:
            self.stop()
            raise

    def __exit__(self, *exc):
        self.stop()

    # ---- use
    def env(self):
        """What the client side (the program, lp tools) needs to find this server."""
        return {"CUPS_SERVER": self.socket}

    def _log_text(self):
        try:
            with open(os.path.join(self.root, "log/error_log"), errors="replace") as f:
                return f.read()
        except OSError:
            return ""

    def last_job(self):
        """The id of the newest job queued so far (0 before any)."""
        ids = [int(m) for m in re.findall(r"\[Job (\d+)\] Queued on", self._log_text())]
        return max(ids, default=0)

    def job_file(self, job):
        """The document as the client sent it (the server keeps job files)."""
        return os.path.join(self.root, "spool", "d%05d-001" % job)

    def pdfs(self):
        return sorted(glob.glob(os.path.join(self.out_dir, "**", "*.pdf"), recursive=True))

    def wait_pdf(self, after_job, timeout=None):
        """Waits for the first job queued after after_job to finish; returns (job id, the
        newest PDF in the output folder).  The backend writes the file before the server
        logs the job completed, so a completed job's file is whole."""
        state = {}

        def done():
            log = self._log_text()
            if "job" not in state:
                ids = [int(m) for m in re.findall(r"\[Job (\d+)\] Queued on", log)
                       if int(m) > after_job]
                if not ids:
                    return None
                state["job"] = min(ids)
            job = state["job"]
            tag = "[Job %d] " % job
            if tag + "Job completed." not in log:
                # A backend that "exited with no errors" is logged just before the job
                # completes: no failure, though its words look like one.
                bad = [l for l in log.splitlines() if tag in l and re.search(
                    r"\] (Job stopped|Job aborted|Job canceled|.*[Ff]ilter failed|"
                    r".*[Bb]ackend.*(error|failed))", l) and "exited with no errors" not in l]
                if bad:
                    raise RuntimeError("print job %d failed: %s" % (job, bad[-1]))
                return None
            files = self.pdfs()
            return (job, max(files, key=os.path.getmtime)) if files else None
        try:
            return self._wait(done, "a PDF from the job after %d" % after_job, timeout)
        except Exception:
            self.log("cups: jobs:", self._run("lpstat", "-W", "all", "-o", check=False).stdout)
            self.log("cups: printer:", self._run("lpstat", "-p", QUEUE, check=False).stdout)
            self.log("cups: output folder:", os.listdir(self.out_dir))
            self.log("cups: error_log tail:\n" + self.error_log_tail())
            raise

    def error_log_tail(self, lines=30):
        """The last lines of cupsd's log above debug level (debug is kept in the file)."""
        try:
            with open(os.path.join(self.root, "log/error_log"), errors="replace") as f:
                return "".join([l for l in f if not l.startswith("D ")][-lines:])
        except OSError:
            return "(no error_log)"

    # ---- internals
    def _run(self, *argv, check=True):
        env = dict(os.environ, CUPS_SERVER=self.socket)
        p = subprocess.run([_which(argv[0]) or argv[0], *argv[1:]], env=env, timeout=bound(15),
                           stdin=subprocess.DEVNULL, capture_output=True, text=True)
        if check and p.returncode != 0:
            raise RuntimeError("%s failed (%d): %s%s\n%s" % (
                " ".join(argv), p.returncode, p.stdout, p.stderr, self.error_log_tail()))
        return p

    def _wait(self, predicate, what, timeout=None):
        deadline = time.monotonic() + bound(timeout or self.timeout)
        interval = 0.05
        while True:
            if self.proc is not None and self.proc.poll() is not None:
                raise RuntimeError("cupsd exited with %s:\n%s" % (
                    self.proc.returncode, self.error_log_tail()))
            value = predicate()
            if value:
                return value
            if time.monotonic() >= deadline:
                raise RuntimeError("timed out waiting for " + what)
            time.sleep(interval)
            interval = min(interval * 1.5, 0.25)


def _ppd_with_margin(source, margin, target):
    """A copy of the driver file whose every sheet has margin points unprintable all round,
    or (left, bottom, right, top) points on each side, in the driver file's order."""
    left, bottom, right, top = margin if isinstance(margin, tuple) else (margin,) * 4
    with open(source, errors="replace") as f:
        text = f.read()
    sizes = {m.group(1): (float(m.group(2)), float(m.group(3))) for m in re.finditer(
        r'^\*PaperDimension ([^/:\s]+)[^:]*:\s*"([\d.]+) ([\d.]+)"', text, re.M)}

    def area(m):
        w, h = sizes[m.group(2)]
        return '%s"%g %g %g %g"' % (m.group(1), left, bottom, w - right, h - top)
    text, n = re.subn(r'^(\*ImageableArea ([^/:\s]+)[^:]*:\s*)"[^"]*"', area, text, flags=re.M)
    if not n:
        raise CupsUnavailable("no imageable areas in " + source)
    text = re.sub(r"^\*HWMargins:.*$", "*HWMargins: %g %g %g %g" % (left, bottom, right, top), text,
                  flags=re.M)
    with open(target, "w") as f:
        f.write(text)
    return target


def _exit_on_term(*_):
    sys.exit(143)


def _sweep_stale():
    """Drops the settings files (and folders) of servers whose journey was killed outright."""
    for conf in glob.glob(os.path.join(BACKEND_CONFIG_DIR, "cups-pdf-e2e-*.conf")):
        m = re.match(r"cups-pdf-e2e-(\d+)-", os.path.basename(conf))
        if not m:
            continue
        try:
            os.kill(int(m.group(1)), 0)
            continue  # its journey still runs
        except ProcessLookupError:
            pass
        except PermissionError:
            continue
        with open(conf, errors="replace") as f:
            out = re.search(r"^Out (/tmp/e2e-cups\.[^/\s]+)/pdf$", f.read(), re.M)
        if out:
            shutil.rmtree(out.group(1), ignore_errors=True)
        os.unlink(conf)


_CUPSD_CONF = """\
Listen {socket}
LogLevel debug
MaxLogSize 0
Browsing No
BrowseLocalProtocols none
DefaultShared No
WebInterface No
DefaultAuthType None
JobRetryLimit 0
PreserveJobHistory Yes
PreserveJobFiles Yes
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
    Allow all
  </Limit>
</Policy>
"""

_FILES_CONF = """\
ServerRoot {root}/etc
RequestRoot {root}/spool
TempDir {root}/spool/tmp
CacheDir {root}/cache
StateDir {root}/state
AccessLog {root}/log/access_log
ErrorLog {root}/log/error_log
PageLog {root}/log/page_log
Printcap {root}/printcap
ServerBin /usr/lib/cups
DataDir /usr/share/cups
User lp
Group lp
SystemGroup root
FileDevice No
"""

_BACKEND_CONF = """\
Out {root}/pdf
Spool {root}/pdfspool
Log {root}/log
GSTmp {root}/pdfspool
AnonDirName {root}/pdf
Grp lp
LogType 7
"""


if __name__ == "__main__":
    with PrivateCups() as c:
        print("CUPS_SERVER=%s" % c.socket)
        print("output folder: %s" % c.out_dir)
        input("Enter stops the server ")


def run_with_queue(env, run, log=print, **options):
    """Runs run(env, cups) against a fresh private print server; a journey's whole main.
    Without CUPS the journey is skipped (77); on failure the server's logs are kept."""
    try:
        cups = PrivateCups(log=log, **options).__enter__()
    except CupsUnavailable as e:
        print("e2e: SKIP: %s" % e)
        sys.exit(77)
    try:
        run(env, cups)
    except BaseException:
        log("cups error_log tail:\n" + cups.error_log_tail())
        cups.save_logs(os.path.join(env.artifacts, "cups"))
        raise
    finally:
        cups.stop()
