#!/usr/bin/env python3
"""A local HTTPS server for the tests: records every request and answers with
the bodies the test gives.

Started by the test (HttpsRecorder in HttpsRecorder.cpp) on loopback, inside
the private network namespace of scripts/test. Files, all given on the command
line, are how it talks to the test:

  --log     one JSON object per request, written as the request arrives:
            {"method", "target", "line", "host", "headers", "body"}
  --routes  JSON list of answers, read again for every request; the first whose
            "path" is a prefix of the request target (and whose "ends_with",
            when given, ends it) answers:
            {"path", "status", "body", "content_type", "delay_ms", "drop", "ends_with"}
            ("drop": close the connection without an answer). No match: 404.
  --ready   written once the sockets listen, removed once they are closed.
  --stop    the server ends when this file appears (or after --lifetime s).

The silent listener (--silent-bind, port --port, where the test hosts file
sends the silent host names) takes every connection and never answers, not
even the TLS handshake: a server that is there and says nothing. Each
connection is logged as {"silent": true} and held until the server ends, or
for --silent-hold s, so that a client that waits for it without a limit of
its own fails its test in that time rather than holding the run.
"""

import argparse
import http.server
import json
import os
import socket
import socketserver
import ssl
import sys
import threading
import time


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = True

    def handle_error(self, request, client_address):
        # A client that refuses the certificate or drops the line is part of
        # what tests do; it is not the server's failure.
        pass


def make_handler(args, log_lock):
    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = 'HTTP/1.1'

        def log_message(self, fmt, *a):  # the log file is the record
            pass

        def setup(self):
            # The TLS handshake runs here, in the connection's own thread, so a
            # slow or failing client never holds up the others.
            self.request.do_handshake()
            super().setup()

        def _record(self, body):
            record(args, log_lock, {
                'method': self.command,
                'target': self.path,
                'line': self.requestline,
                'host': self.headers.get('Host', ''),
                'headers': {k: v for k, v in self.headers.items()},
                'body': body.decode('utf-8', 'replace'),
            })

        def _route(self):
            try:
                with open(args.routes, encoding='utf-8') as f:
                    routes = json.load(f)
            except (OSError, ValueError):
                routes = []
            for route in routes:
                if self.path.startswith(route.get('path', '/')) and \
                        self.path.endswith(route.get('ends_with', '')):
                    return route
            return None

        def _answer(self):
            length = int(self.headers.get('Content-Length') or 0)
            body = self.rfile.read(length) if length else b''
            self._record(body)
            route = self._route()
            if route is None:
                route = {'status': 404, 'body': 'no route'}
            if route.get('delay_ms'):
                time.sleep(route['delay_ms'] / 1000.0)
            if route.get('drop'):
                self.close_connection = True
                try:
                    self.connection.shutdown(2)
                except OSError:
                    pass
                return
            data = route.get('body', '').encode('utf-8')
            self.send_response(int(route.get('status', 200)))
            self.send_header('Content-Type', route.get('content_type', 'application/json; charset=utf-8'))
            self.send_header('Content-Length', str(len(data)))
            self.end_headers()
            if self.command != 'HEAD':
                self.wfile.write(data)

        do_GET = do_POST = do_PUT = do_DELETE = do_HEAD = _answer

    return Handler


def record(args, log_lock, entry):
    with log_lock, open(args.log, 'a', encoding='utf-8') as f:
        f.write(json.dumps(entry, ensure_ascii=False) + '\n')
        f.flush()


def serve_silently(args, log_lock, stopping):
    """Accepts on --silent-bind and holds each connection unanswered."""
    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    listener.bind((args.silent_bind, args.port))
    listener.listen(16)
    listener.settimeout(0.05)

    def hold(connection):
        stopping.wait(args.silent_hold)
        connection.close()

    def accept():
        while not stopping.is_set():
            try:
                connection, _ = listener.accept()
            except socket.timeout:
                continue
            except OSError:
                break
            record(args, log_lock, {'silent': True, 'method': '', 'target': '', 'line': '', 'host': '',
                                    'headers': {}, 'body': ''})
            threading.Thread(target=hold, args=(connection,), daemon=True).start()
        listener.close()
    thread = threading.Thread(target=accept, daemon=True)
    thread.start()
    return thread


def main():
    p = argparse.ArgumentParser()
    p.add_argument('--port', type=int, default=443)
    p.add_argument('--bind', default='127.0.0.1')
    p.add_argument('--cert', required=True)
    p.add_argument('--key', required=True)
    p.add_argument('--log', required=True)
    p.add_argument('--routes', required=True)
    p.add_argument('--ready', required=True)
    p.add_argument('--stop', required=True)
    p.add_argument('--lifetime', type=float, default=900)
    p.add_argument('--silent-bind', default='127.0.0.2')
    p.add_argument('--silent-hold', type=float, default=20)
    args = p.parse_args()

    open(args.log, 'a').close()
    log_lock = threading.Lock()
    server = Server((args.bind, args.port), make_handler(args, log_lock))
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(args.cert, args.key)
    server.socket = context.wrap_socket(server.socket, server_side=True, do_handshake_on_connect=False)

    def watch():
        deadline = time.monotonic() + args.lifetime
        while not os.path.exists(args.stop) and time.monotonic() < deadline:
            time.sleep(0.05)
        server.shutdown()
    threading.Thread(target=watch, daemon=True).start()
    stopping = threading.Event()
    silent = serve_silently(args, log_lock, stopping)

    with open(args.ready, 'w') as f:
        f.write(str(os.getpid()))
    try:
        server.serve_forever(poll_interval=0.05)
    finally:
        server.server_close()
        stopping.set()
        silent.join()
        os.remove(args.ready)
    return 0


if __name__ == '__main__':
    sys.exit(main())
