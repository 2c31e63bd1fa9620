# SPDX-FileCopyrightText: 2026 The orvex-settings developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""orvexctl's documented JSON schema, one validator per output: show, get,
history, watch. The schema the build writes (its keys and values filled in
from the binding table) when $ORVEX_JSON_SCHEMA names it, otherwise the
looser template in docs/ (the Windows cross build writes none)."""
import json
import os

import jsonschema

SCHEMA = os.environ.get("ORVEX_JSON_SCHEMA") or os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, os.pardir, "docs",
                      "orvexctl-json.schema.json")


def validator(output):
    """A validator of one output against its definition in the schema."""
    with open(SCHEMA, encoding="utf-8") as source:
        schema = json.load(source)
    jsonschema.Draft202012Validator.check_schema(schema)
    if output not in schema["$defs"]:
        raise KeyError(output)
    wrapped = dict(schema)
    wrapped.pop("$id", None)
    wrapped["$ref"] = "#/$defs/" + output
    return jsonschema.Draft202012Validator(wrapped)


def problems(output, document):
    """The schema's objections to a document, as text; empty when it conforms."""
    return ["%s at %s" % (error.message, "/".join(str(p) for p in error.absolute_path))
            for error in validator(output).iter_errors(document)]
