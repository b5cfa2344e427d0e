#!/usr/bin/python3
"""Figures of the web build, for bench/README.md: the page's download size by kind, the time from
navigation to the title in headless chromium (first visit, a visit served by the service worker and a
first visit over a phone's network),
and frames per second in the main game and in a pull-out at a phone viewport, against a bare page
that only clears a canvas of the same size in the same browser.

    MIMI_WEB_SITE=build-web/site MIMI_CONTENT=build/bin/Resources /usr/bin/python3 bench/web_figures.py

Chromium runs headless with software GL (SwiftShader) here: the frame rates are that renderer's,
which is why they are reported against the bare page.
"""

import gzip
import os
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "web"))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "e2e"))

import test_browser  # noqa: E402
from test_main_play import CLOSE_TUTORIAL  # noqa: E402
from test_pullout import CLOSE_MANUAL, sweep_until_hit  # noqa: E402

SHAPE = "390x844x3"
# A phone on a good mobile network: 20 Mbit/s each way, 40 ms each way.
PHONE_NETWORK = "20000:40"
TITLE_CALL = "[Voice]タイトルコール"
CODE = ["mimi.wasm", "mimi.js", "title.js", "rest.js", "page.js", "sw.js", "index.html", "manifest.webmanifest"]


def kib(size):
    return "%.0f KiB" % (size / 1024.0)


def sizes(site, content):
    print("| file | bytes | gzip |")
    print("| --- | --- | --- |")
    for name in CODE:
        with open(os.path.join(site, name), "rb") as f:
            data = f.read()
        print("| %s | %s | %s |" % (name, kib(len(data)), kib(len(gzip.compress(data)))))
    by_kind = {}
    for folder, _, files in os.walk(content):
        for name in files:
            kind = os.path.splitext(name)[1] or name
            by_kind[kind] = by_kind.get(kind, 0) + os.path.getsize(os.path.join(folder, name))
    for kind, size in sorted(by_kind.items(), key=lambda item: -item[1]):
        print("| content: %s | %s | |" % (kind, kib(size)))
    for package in ["title.data", "rest.data"]:
        print("| %s | %s | |" % (package, kib(os.path.getsize(os.path.join(site, package)))))


def timing_of(run, text):
    """Milliseconds from the navigation to the log line with `text` (seen a few ms late)."""
    run.expect(text)
    run.send("timing")
    return int(run.expect("timing ").split()[-1])


def value(run, command, prefix):
    run.send(command)
    return float(run.expect(prefix).split()[-1])


def main():
    site = os.environ["MIMI_WEB_SITE"]
    sizes(site, os.environ["MIMI_CONTENT"])
    test_browser.SITE = site
    server, address = test_browser.start_server()
    try:
        with tempfile.TemporaryDirectory(prefix="mimi-web-bench-") as scratch:
            with test_browser.Browser.browser_for(address, SHAPE, os.path.join(scratch, "profile")) as run:
                first_info = timing_of(run, test_browser.INFO_LOADED)
                run.send("wait-offline-copy")
                run.send("reload")
                cached_info = timing_of(run, test_browser.INFO_LOADED)
                run.send("wait 4")
                run.send("tap 320 220")
                run.expect(TITLE_CALL)
                print("\nnavigation to the information page over the title: %d ms (first visit), %d ms "
                      "(from the service worker's copy)" % (first_info, cached_info))
                run.send("wait 2.5")
                run.send("tap 320 568")
                run.send("wait 1.6")
                for line in CLOSE_TUTORIAL:
                    run.send(line)
                run.expect("StartGame")
                main_fps = value(run, "measure-fps 5", "fps ")
                bare_fps = value(run, "measure-bare-fps 5", "bare-fps ")
                sweep_until_hit(run)
                run.expect("みみげ本数")
                for line in CLOSE_MANUAL:
                    run.send(line)
                pullout_fps = value(run, "measure-fps 5", "fps ")
                run.send("quit")
                run.finish()
            with test_browser.Browser.browser_for(address, SHAPE, os.path.join(scratch, "phone"),
                                                  ["--network", PHONE_NETWORK]) as run:
                phone_info = timing_of(run, test_browser.INFO_LOADED)
                run.send("quit")
                run.finish()
        print("the same over a network of %s kbit/s and %s ms latency: %d ms (first visit)"
              % (tuple(PHONE_NETWORK.split(":")) + (phone_info,)))
        print("frames per second at %s (software GL): main game %.1f, pull-out %.1f, bare canvas %.1f "
              "(ratios %.2f and %.2f)" % (SHAPE, main_fps, pullout_fps, bare_fps, main_fps / bare_fps,
                                         pullout_fps / bare_fps))
    finally:
        server.terminate()
        server.wait()


if __name__ == "__main__":
    main()
