"""A market-data session: log in, subscribe to two codes and print a few seconds of quotes."""
import sys
import threading
import time

import qxmarket

CODES = ["CL2601", "GC2602"]  # what the trading stand-in trades on CME


class Session(qxmarket.MarketApi):
    def __init__(self):
        super().__init__()
        self.connected = threading.Event()
        self.logged_in = threading.Event()
        self.subscribed = threading.Event()
        self.counts = {"snapshots": 0, "deals": 0, "statistics": 0}

    def onFrontConnected(self):
        print("connected")
        self.connected.set()

    def onRspUserLogin(self, error, reqid, last):
        print(f"login (request {reqid}): {error}")

    def onRtnTradeDate(self, data, error, reqid, last):
        print(f"trade date {data['TradeDate']} ({data['TradeProduct']})")
        self.logged_in.set()

    def onRspMarketData(self, data, error, reqid, last):
        print(f"subscription on {data.get('ExchangeCode')} (request {reqid}): {error}")
        self.subscribed.set()

    def onRtnMarketData(self, data):
        print(f"{data['TreatyCode']:8} last {data['CurrPrice']:>9}  bid {data['BuyPrice']:>9} x {data['BuyNumber']:>3}"
              f"  ask {data['SalePrice']:>9} x {data['SaleNumber']:>3}  volume {data['FilledNum']}")

    def onRtnSnapData(self, data):
        self.counts["snapshots"] += 1

    def onRtnDealData(self, data):
        self.counts["deals"] += 1

    def onRtnStatisticsData(self, data):
        self.counts["statistics"] += 1


def main(seconds=3.0):
    api = Session()
    print("library version:", api.getVersion())
    api.createMarketApi(False)
    api.registerNameServer("tcp://127.0.0.1:9100")
    api.setHeartBeatTimeout(30)
    if not api.init():
        raise SystemExit("the library did not start")
    # The library takes requests once it has reached the service.
    if not api.connected.wait(5):
        raise SystemExit("not connected within 5 seconds")
    api.reqUserLogin({"UserId": "demo", "UserPwd": "secret"}, 1)
    if not api.logged_in.wait(5):
        raise SystemExit("no login answer within 5 seconds")
    result = api.reqMarketData({"MarketType": "1", "SubscMode": "0", "ExchangeCode": "CME", "MarketTrcode": CODES}, 2)
    if result != 0 or not api.subscribed.wait(5):
        raise SystemExit(f"subscription failed ({result})")
    time.sleep(seconds)
    api.exit()
    print("also received: " + ", ".join(f"{n} {kind}" for kind, n in api.counts.items()))


if __name__ == "__main__":
    main(float(sys.argv[1]) if len(sys.argv) > 1 else 3.0)
