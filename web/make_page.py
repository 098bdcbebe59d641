#!/usr/bin/python3
"""Writes the page: its template with Form1's markup and the style sheet in
place, the style inline so that the form paints with the page's first bytes
rather than a round trip later, and allowed by its hash in the page's
Content-Security-Policy, which allows no other inline style or script. The
same style also comes as a file (the template links it), for servers whose
own policy allows no inline style: their policy need carry no hash.

    make_page.py TEMPLATE FORM.html STYLE.css OUT.html
"""
import base64
import hashlib
import sys


def main(template_path, form_path, style_path, out_path):
    with open(template_path, encoding="utf-8") as f:
        page = f.read()
    with open(form_path, encoding="utf-8") as f:
        form = f.read()
    with open(style_path, encoding="utf-8") as f:
        style = f.read()
    digest = base64.b64encode(hashlib.sha256(style.encode("utf-8")).digest()).decode("ascii")
    for placeholder, text in (("@STYLE_HASH@", f"'sha256-{digest}'"), ("@STYLE@", style),
                              ("@FORM1@\n", form)):
        if placeholder not in page:
            sys.exit(f"make_page.py: {template_path} has no {placeholder.strip()}")
        page = page.replace(placeholder, text)
    with open(out_path, "w", encoding="utf-8") as f:
        f.write(page)


if __name__ == "__main__":
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    main(*sys.argv[1:])
