#!/usr/bin/env python3
"""Reads a calendar feed as a calendar program would and prints what it found as JSON:
{"http": <status>, "name": <calendar name>, "todos": {<uid>: {summary, due, status, organizer,
attendee}}}. The feed must parse with Python's icalendar."""
import json
import sys
import urllib.error
import urllib.request

import icalendar


def person(value):
    if value is None:
        return None
    return {"address": str(value), "name": str(value.params.get("CN", ""))}


def main():
    try:
        with urllib.request.urlopen(sys.argv[1], timeout=30) as answer:
            status = answer.status
            kind = answer.headers.get("Content-Type", "")
            body = answer.read()
    except urllib.error.HTTPError as refused:
        print(json.dumps({"http": refused.code}))
        return
    calendar = icalendar.Calendar.from_ical(body)
    todos = {}
    for todo in calendar.walk("VTODO"):
        due = todo.get("DUE")
        todos[str(todo["UID"])] = {
            "summary": str(todo.get("SUMMARY", "")),
            "due": due.dt.strftime("%Y-%m-%d %H:%M:%S %Z") if due is not None else None,
            "status": str(todo.get("STATUS", "")),
            "organizer": person(todo.get("ORGANIZER")),
            "attendee": person(todo.get("ATTENDEE")),
        }
    print(json.dumps({"http": status, "type": kind, "name": str(calendar.get("X-WR-CALNAME", "")),
                      "todos": todos}))


main()
