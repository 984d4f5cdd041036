#!/usr/bin/env python3
"""Polls and note uploads per second against one or more running plomo-service processes.

    bench/service_db_load.py --url http://127.0.0.1:8417 [--url http://127.0.0.1:8418] \
        [--clients 8] [--seconds 10]

Each client signs in as a demo user (the service must run with --demo) on the processes in turn,
then for the given time either polls (getlastchange) or uploads notes (savenewnote) to one of the
user's tasks. Several --url values spread the clients over several processes sharing one
PostgreSQL database, as a load balancer would.
"""
import argparse
import re
import threading
import time
import urllib.parse
import urllib.request

USERS = [("ana@demo.plomo", "ana-demo-1"), ("bruno@demo.plomo", "bruno-demo-2"), ("carla@demo.plomo", "carla-demo-3")]


def post(url, operation, fields, token=None):
    data = urllib.parse.urlencode(fields).encode()
    request = urllib.request.Request(f"{url}/operations/{operation}.dbsp", data=data)
    if token:
        request.add_header("Authorization", f"Bearer {token}")
    with urllib.request.urlopen(request, timeout=30) as answer:
        return answer.read().decode()


def attribute(xml, name):
    match = re.search(rf'\b{name}="([^"]*)"', xml)
    return match.group(1) if match else ""


def client(url, user, operation, seconds, counts, index):
    email, password = user
    login = post(url, "login", {"email": email, "password": password, "APPVERSION": "1.0.0.1", "APPCRC": "EmptyKey"})
    token, user_id = attribute(login, "SESSIONTOKEN"), attribute(login, "USERID")
    tasks = post(url, "getnewtasks", {"userid": user_id}, token)
    task_id = attribute(tasks, "TASKID")
    done = 0
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if operation == "poll":
            post(url, "getlastchange", {"userid": user_id}, token)
        else:
            post(url, "savenewnote", {"userid": user_id, "TASKID": task_id, "USERID": user_id,
                                      "TASKNOTE": f"load note {index}-{done}"}, token)
        done += 1
    counts[index] = done


def run(urls, clients, seconds, operation):
    counts = [0] * clients
    threads = [threading.Thread(target=client, args=(urls[i % len(urls)], USERS[i % len(USERS)], operation,
                                                     seconds, counts, i)) for i in range(clients)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    return sum(counts) / seconds


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--url", action="append", required=True)
    parser.add_argument("--clients", type=int, default=8)
    parser.add_argument("--seconds", type=float, default=10)
    args = parser.parse_args()
    for operation in ("poll", "note"):
        rate = run(args.url, args.clients, args.seconds, operation)
        print(f"{operation}: {rate:.0f}/s with {args.clients} clients on {len(args.url)} process(es)")


if __name__ == "__main__":
    main()
