"""A futures session against the trading library: log in and print every callback."""
import threading

import qxfuture


class Session(qxfuture.FutureApi):
    def __init__(self):
        super().__init__()
        self.logged_in = threading.Event()

    def onFrontConnected(self):
        print("connected")

    def onRspUserLogin(self, error, reqid, last):
        print(f"login (request {reqid}): {error}")

    def onRspAccount(self, data, error, reqid, last):
        print(f"account {data['AccountNo']} of {data['UserName']} ({data['CurrencyNo']})")
        self.logged_in.set()


def main():
    api = Session()
    print("library version:", api.getVersion())
    api.createFutureApi(False)
    api.registerNameServer("tcp://127.0.0.1:9000")
    api.init()
    api.reqUserLogin({"UserId": "demo", "UserPwd": "secret"}, 1)
    if not api.logged_in.wait(5):
        raise SystemExit("no login answer within 5 seconds")
    api.exit()


if __name__ == "__main__":
    main()
