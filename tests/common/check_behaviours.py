#!/usr/bin/python3
"""Checks the table of behaviours against its schema, before any runner plays it.

usage: check_behaviours.py behaviours.json behaviours.schema.json
"""
import json
import sys

from jsonschema import Draft202012Validator


def main(table_path, schema_path):
    with open(table_path, encoding="utf-8") as table, open(schema_path, encoding="utf-8") as schema:
        rows, rules = json.load(table), json.load(schema)
    Draft202012Validator.check_schema(rules)
    errors = sorted(Draft202012Validator(rules).iter_errors(rows), key=lambda e: list(e.path))
    for error in errors:
        where = "/".join(str(part) for part in error.path)
        print(f"{table_path}: {where}: {error.message}", file=sys.stderr)
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
