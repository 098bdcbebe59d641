#!/usr/bin/python3
"""Writes the service worker, which keeps every file of the site: the list
of files, each with the digest of the file the build made (a request's
`integrity`, so that the worker keeps no file cut off or changed on the
way), and a version that changes with any of their contents or with the
worker's own code, so that browsers install a new version when the site
changes and only then, and a new worker never takes an old one's cache.

    make_service_worker.py SITE TEMPLATE OUT FILE...
"""
import base64
import hashlib
import json
import os
import sys


def listing(kept):
    return "[\n" + ",\n".join("  " + json.dumps(entry) for entry in kept) + ",\n]"


def main(site, template_path, out_path, files):
    kept = []
    for name in files:
        with open(os.path.join(site, name), "rb") as f:
            digest = hashlib.sha256(f.read()).digest()
        kept.append([name, "sha256-" + base64.b64encode(digest).decode("ascii")])
    with open(template_path, encoding="utf-8") as f:
        worker = f.read()
    version = hashlib.sha256(json.dumps([worker, kept]).encode("utf-8")).hexdigest()[:16]
    for placeholder, text in (("@VERSION@", version), ("@FILES@", listing(kept))):
        if placeholder not in worker:
            sys.exit(f"make_service_worker.py: {template_path} has no {placeholder}")
        worker = worker.replace(placeholder, text)
    with open(out_path, "w", encoding="utf-8") as f:
        f.write(worker)


if __name__ == "__main__":
    if len(sys.argv) < 5:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4:])
