#!/usr/bin/python3
"""The service worker's writer: a worker changed in its own code alone is a
new version, with a cache of its own, so that it never installs into (nor,
failing, removes) the cache the worker before it serves from; the same
worker and files are the same version.

    make_service_worker_test.py make_service_worker.py
"""
import os
import re
import subprocess
import sys
import tempfile


def version(writer, site, template):
    out = os.path.join(site, "sw.js")
    subprocess.run([sys.executable, writer, site, template, out, "index.html"], check=True)
    with open(out, encoding="utf-8") as f:
        return re.search(r'const version = "([^"]+)"', f.read()).group(1)


def main(writer):
    with tempfile.TemporaryDirectory() as site:
        with open(os.path.join(site, "index.html"), "w", encoding="utf-8") as f:
            f.write("<!DOCTYPE html>\n")
        templates = {}
        for name, code in (("one", "// one\n"), ("again", "// one\n"), ("changed", "// changed\n")):
            templates[name] = os.path.join(site, name + ".js.in")
            with open(templates[name], "w", encoding="utf-8") as f:
                f.write(f'const version = "@VERSION@";\nconst files = @FILES@;\n{code}')
        seen = {name: version(writer, site, path) for name, path in templates.items()}
    print(seen)
    if seen["one"] != seen["again"]:
        sys.exit("the same worker and files gave two versions")
    if seen["one"] == seen["changed"]:
        sys.exit("a worker changed in its own code kept its version")


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    main(sys.argv[1])
