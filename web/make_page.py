#!/usr/bin/python3
"""Writes the page: its template with Form1's markup, the style sheet and the
script that keeps an early press in place. The style is inline so that the
form paints with the page's first bytes rather than a round trip later; the
script, so that it listens from the first paint. Each is allowed by its
hash in the page's Content-Security-Policy, which allows no other inline
style or script. Both also come as files (the template links the style,
watch_start.js begins with the script), for servers whose own policy
allows nothing inline: their policy need carry no hash.

    make_page.py TEMPLATE FORM.html STYLE.css SCRIPT.js OUT.html
"""
import base64
import hashlib
import sys


def digest(text):
    return "'sha256-" + base64.b64encode(hashlib.sha256(text.encode("utf-8")).digest()).decode("ascii") + "'"


def main(template_path, form_path, style_path, script_path, out_path):
    with open(template_path, encoding="utf-8") as f:
        page = f.read()
    with open(form_path, encoding="utf-8") as f:
        form = f.read()
    with open(style_path, encoding="utf-8") as f:
        style = f.read()
    # Its comments stay in the file: every page would carry them.
    with open(script_path, encoding="utf-8") as f:
        script = "".join(line for line in f if not line.lstrip().startswith("//")).strip()
    if "</script" in script:
        sys.exit(f"make_page.py: {script_path} would end its own element")
    for placeholder, text in (("@STYLE_HASH@", digest(style)), ("@STYLE@", style),
                              ("@SCRIPT_HASH@", digest(script)), ("@KEEP_PRESS@", script),
                              ("@FORM1@\n", form)):
        if placeholder not in page:
            sys.exit(f"make_page.py: {template_path} has no {placeholder.strip()}")
        page = page.replace(placeholder, text)
    with open(out_path, "w", encoding="utf-8") as f:
        f.write(page)


if __name__ == "__main__":
    if len(sys.argv) != 6:
        sys.exit(__doc__)
    main(*sys.argv[1:])
