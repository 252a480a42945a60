"""A market-data session: log in, subscribe to two codes and print a few seconds of quotes."""
import sys
import time

import qxmarket
from session import Waiting

CODES = ["CL2601", "GC2602"]  # what the trading stand-in trades on CME


class Session(Waiting, qxmarket.MarketApi):
    def __init__(self):
        super().__init__()
        self.counts = {"snapshots": 0, "deals": 0, "statistics": 0}

    def onRspUserLogin(self, error, reqid, last):
        print(f"login (request {reqid}): {error}")
        self.arrived("onRspUserLogin", reqid, last)

    def onRtnTradeDate(self, data, error, reqid, last):
        print(f"trade date {data['TradeDate']} ({data['TradeProduct']})")
        self.arrived("onRtnTradeDate", reqid, last, data)

    def onRspMarketData(self, data, error, reqid, last):
        print(f"subscription on {data.get('ExchangeCode')} (request {reqid}): {error}")
        self.arrived("onRspMarketData", reqid, last, data)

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
    api.setHeartBeatTimeout(30)
    api.start("tcp://127.0.0.1:9100")
    api.reqUserLogin({"UserId": "demo", "UserPwd": "secret"}, 1)
    api.wait("onRtnTradeDate", 1)
    result = api.reqMarketData({"MarketType": "1", "SubscMode": "0", "ExchangeCode": "CME", "MarketTrcode": CODES}, 2)
    if result != 0:
        raise SystemExit(f"subscription failed ({result})")
    api.wait("onRspMarketData", 2)
    time.sleep(seconds)
    api.exit()
    print("also received: " + ", ".join(f"{n} {kind}" for kind, n in api.counts.items()))


if __name__ == "__main__":
    main(float(sys.argv[1]) if len(sys.argv) > 1 else 3.0)
